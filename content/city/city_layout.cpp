/*
 * Computes the city's geometry from the block map kMap and a few dimensions, without storing
 * anything. Columns run along x and rows along z, and block k lies between roads k and k + 1.
 * roadCentre() is the base: block centres, harbour corners and the car and motorbike spawns derive
 * from it, and the box lists derive from those. The street surface is y = 0, with pavements above
 * it and the harbour basin below. Results are the same on each call, so separate callers get
 * matching positions.
 */
#include "content/city/city_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace content {

namespace {

using bl::Color;
using bl::Vector3;

namespace palette {
constexpr Color asphalt = Color::hex(0x3a3d42);
constexpr Color pavement = Color::hex(0xa8a49c);
constexpr Color grass = Color::hex(0x4f8a3a);
constexpr Color water = Color::hex(0x1f5f8f, 0.8f);
constexpr Color quay = Color::hex(0x6d6a64);
constexpr Color helipad = Color::hex(0x2b2b2b);
constexpr Color ramp = Color::hex(0xd0a020);
constexpr Color marking = Color::hex(0xf2f2f2);
// buildings() picks from these with pattern % 5, so the size here and that divisor must change
// together.
constexpr Color buildings[5] = {Color::hex(0xc9b79c), Color::hex(0x8c9bab), Color::hex(0xb5654a),
                                Color::hex(0xe3dccb), Color::hex(0x5d6b7a)};
}  // namespace palette

// A box whose bottom sits at `bottom`.
CityBox standing(float x, float z, float bottom, Vector3 size, Color colour) {
    return {{x, bottom + size.y * 0.5f, z}, size, colour};
}

}  // namespace

BlockKind CityLayout::kind(int col, int row) {
    // Must come before the lookup, which has no bounds check of its own. Outside the map counts as
    // open plaza, so nothing is built there.
    if (col < 0 || col >= kBlocks || row < 0 || row >= kBlocks) return BlockKind::Plaza;
    switch (kMap[static_cast<std::size_t>(row)][col]) {
        case 'P':
            return BlockKind::Park;
        case 'Z':
            return BlockKind::Plaza;
        case 'L':
            return BlockKind::Helipad;
        case 'R':
            return BlockKind::Ramp;
        case 'H':
            return BlockKind::Harbour;
        default:
            return BlockKind::Buildings;
    }
}

float CityLayout::roadCentre(int k) {
    // Road 0 begins at the city's edge, -kHalfSize, so its centre lies half a road further in.
    // From there one step is a block plus a road. Valid k runs from 0 to kBlocks, one more road
    // than there are blocks.
    return -kHalfSize + kRoadWidth * 0.5f + static_cast<float>(k) * (kBlockSize + kRoadWidth);
}

Vector3 CityLayout::blockCentre(int col, int row) {
    const float step = kBlockSize + kRoadWidth;
    return {roadCentre(col) + step * 0.5f, 0, roadCentre(row) + step * 0.5f};
}

Vector3 CityLayout::harbourMin() {
    // Column 5, rows 3 to 5, measured from the inner edges of the surrounding roads. These indices
    // are fixed, while pavements() finds the harbour by the letter H in kMap, so moving it means
    // changing both.
    return {roadCentre(5) + kRoadWidth * 0.5f, 0, roadCentre(3) + kRoadWidth * 0.5f};
}

Vector3 CityLayout::harbourMax() {
    return {roadCentre(6) - kRoadWidth * 0.5f, 0, roadCentre(6) - kRoadWidth * 0.5f};
}

bool CityLayout::inHarbour(Vector3 p) {
    const Vector3 lo = harbourMin(), hi = harbourMax();
    // Height is ignored, and a point exactly on the edge counts as outside.
    return p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z;
}

std::vector<CityBox> CityLayout::ground() {
    // The whole city less the basin, as four slabs around it.
    const Vector3 lo = harbourMin(), hi = harbourMax();
    const float e = kHalfSize;
    const float bottom = -kGroundDepth;
    auto slab = [&](float x0, float x1, float z0, float z1) {
        return standing((x0 + x1) * 0.5f, (z0 + z1) * 0.5f, bottom,
                        {x1 - x0, kGroundDepth, z1 - z0}, palette::asphalt);
    };
    // The first two slabs run the full length in z; the last two fill in only between lo.x and
    // hi.x, so the slabs meet without overlapping. Their tops lie at y = 0.
    return {slab(-e, lo.x, -e, e), slab(hi.x, e, -e, e), slab(lo.x, hi.x, -e, lo.z),
            slab(lo.x, hi.x, hi.z, e)};
}

std::vector<CityBox> CityLayout::pavements() {
    std::vector<CityBox> out;
    for (int row = 0; row < kBlocks; ++row) {
        for (int col = 0; col < kBlocks; ++col) {
            const BlockKind k = kind(col, row);
            if (k == BlockKind::Harbour) continue;
            const Vector3 c = blockCentre(col, row);
            out.push_back(standing(c.x, c.z, 0, {kBlockSize, kPavementHeight, kBlockSize},
                                   k == BlockKind::Park ? palette::grass : palette::pavement));
        }
    }
    return out;
}

std::vector<CityBox> CityLayout::buildings() {
    std::vector<CityBox> out;
    const float inset = kBuildingInset;
    const float gap = 8;  // alley between buildings
    // Two buildings and the alley fill the block less its insets. With centres (side + gap) / 2
    // from the middle, inner faces stand 4 m from it, which gives the 8 m alley.
    const float side = (kBlockSize - 2 * inset - gap) * 0.5f;
    for (int row = 0; row < kBlocks; ++row) {
        for (int col = 0; col < kBlocks; ++col) {
            if (kind(col, row) != BlockKind::Buildings) continue;
            const Vector3 c = blockCentre(col, row);
            for (int k = 0; k < 4; ++k) {
                // Heights 12 to 52 m and colours vary from block to block in a fixed pattern.
                const int pattern = col * 7 + row * 13 + k * 5;
                // For column 0, row 0 the patterns 0, 5, 10, 15 would give 12, 52, 44 and 36 m.
                // Since k adds multiples of 5, the four buildings of a block differ in height but
                // share a colour.
                const float height = 12.0f + static_cast<float>(pattern % 6) * 8.0f;
                const float dx = (k % 2 == 0 ? -1.0f : 1.0f) * (side + gap) * 0.5f;
                const float dz = (k < 2 ? -1.0f : 1.0f) * (side + gap) * 0.5f;
                out.push_back(standing(c.x + dx, c.z + dz, kPavementHeight, {side, height, side},
                                       palette::buildings[pattern % 5]));
            }
        }
    }
    return out;
}

CityBox CityLayout::harbourFloor() {
    const Vector3 lo = harbourMin(), hi = harbourMax();
    // The height is chosen so that the top lands at kHarbourFloor, exactly where water() begins.
    // kHarbourFloor must lie above -kGroundDepth, or the height is not positive.
    return standing((lo.x + hi.x) * 0.5f, (lo.z + hi.z) * 0.5f, -kGroundDepth,
                    {hi.x - lo.x, kGroundDepth + kHarbourFloor, hi.z - lo.z}, palette::quay);
}

CityBox CityLayout::water() {
    const Vector3 lo = harbourMin(), hi = harbourMax();
    return standing((lo.x + hi.x) * 0.5f, (lo.z + hi.z) * 0.5f, kHarbourFloor,
                    {hi.x - lo.x, kWaterLevel - kHarbourFloor, hi.z - lo.z}, palette::water);
}

CityBox CityLayout::helipad() {
    // The first match in row order wins; a map without a helipad gives a default box.
    for (int row = 0; row < kBlocks; ++row) {
        for (int col = 0; col < kBlocks; ++col) {
            if (kind(col, row) != BlockKind::Helipad) continue;
            const Vector3 c = blockCentre(col, row);
            return standing(c.x, c.z, kPavementHeight, {24, 0.3f, 24}, palette::helipad);
        }
    }
    return {};
}

CityBox CityLayout::ramp() {
    for (int row = 0; row < kBlocks; ++row) {
        for (int col = 0; col < kBlocks; ++col) {
            if (kind(col, row) != BlockKind::Ramp) continue;
            const Vector3 c = blockCentre(col, row);
            // A 14 m slab tilted 12 degrees: its top rises from the pavement to about 3 m.
            const float length = 14, thickness = 0.6f;
            const float tilt = 12 * bl::mathf::deg2Rad;
            // Puts the low end of the top face level with the pavement. The centre is raised by
            // half the slab's rise, sin 12° * 7 = 1.46 m, and lowered by half its tilted
            // thickness, 0.29 m. The high end is then 2.91 m above the pavement.
            const float y = kPavementHeight + std::sin(tilt) * length * 0.5f -
                            std::cos(tilt) * thickness * 0.5f;
            return {{c.x, y, c.z}, {8, thickness, length}, palette::ramp};
        }
    }
    return {};
}

bl::Quaternion CityLayout::rampRotation() {
    // Must stay the same angle as tilt in ramp(), whose box is untilted and whose height assumes
    // this rotation.
    return bl::Quaternion::euler(-12, 0, 0);
}

std::vector<CityBox> CityLayout::markings() {
    std::vector<CityBox> out;
    const float e = kHalfSize;
    const Vector3 lo = harbourMin(), hi = harbourMax();
    auto line = [&](float x0, float x1, float z0, float z1) {
        // Callers pass the same value twice for the narrow direction, and the minimum of 0.25 m
        // turns that into the line's width. The 0.02 m height lifts the paint off the asphalt, so
        // the two surfaces do not coincide.
        out.push_back(standing((x0 + x1) * 0.5f, (z0 + z1) * 0.5f, 0,
                               {std::max(x1 - x0, 0.25f), 0.02f, std::max(z1 - z0, 0.25f)},
                               palette::marking));
    };
    for (int k = 0; k <= kBlocks; ++k) {
        const float r = roadCentre(k);
        if (r > lo.x && r < hi.x) {
            line(r, r, -e, lo.z);
            line(r, r, hi.z, e);
        } else {
            line(r, r, -e, e);
        }
        // East-west lines stop at the harbour's edge.
        if (r > lo.z && r < hi.z) {
            line(-e, lo.x, r, r);
            line(hi.x, e, r, r);
        } else {
            line(-e, e, r, r);
        }
    }
    return out;
}

CityLayout::Spawn CityLayout::carSpawn() {
    // Sits 3.5 m to the +x side of road 3, the same offset cityLanes() gives lanes heading +z, and
    // 30 m past road 2. The motorbike uses the same lane, 12 m further on.
    return {{roadCentre(3) + 3.5f, 0.2f, roadCentre(2) + 30}, bl::Quaternion::identity()};
}

CityLayout::Spawn CityLayout::motorbikeSpawn() {
    return {{roadCentre(3) + 3.5f, 0.2f, roadCentre(2) + 42}, bl::Quaternion::identity()};
}

CityLayout::Spawn CityLayout::helicopterSpawn() {
    const CityBox pad = helipad();
    // Half the pad's height above its centre is the top face; 0.1 m more keeps the start clear of
    // it.
    return {{pad.center.x, pad.center.y + pad.size.y * 0.5f + 0.1f, pad.center.z},
            bl::Quaternion::identity()};
}

std::vector<CityLayout::Spawn> CityLayout::boatSpawns() {
    const Vector3 lo = harbourMin(), hi = harbourMax();
    std::vector<Spawn> out;
    for (int i = 0; i < 4; ++i) {
        // Fractions 0.2, 0.4, 0.6 and 0.8 of the basin's length space the boats evenly and leave a
        // fifth free at both ends.
        const float z = lo.z + (hi.z - lo.z) * (0.2f + 0.2f * static_cast<float>(i));
        out.push_back({{(lo.x + hi.x) * 0.5f, kWaterLevel, z}, bl::Quaternion::euler(0, 90, 0)});
    }
    return out;
}

}  // namespace content
