/*
 * Holds the GLSL ES 3.00 text of the renderer's programs, in vertex and fragment pairs: lit
 * surfaces, depth only, sky, lines and particles. To the C++ compiler these are plain strings, so
 * a mistake shows only when a program is built at run time. The lit pair has no #version line,
 * because SceneRenderer::buildLit puts one in front together with the defines; the other sources
 * start with their own, which has to come first. Outputs and inputs of a pair must match by name
 * and type, attribute locations must match the vertex buffers, and a misspelt uniform is silently
 * ignored.
 */
#include "app/render/shader_sources.h"

namespace bl::app::shaders {

// Surfaces are lit in display colours (as phone games are), which keeps the per-pixel work of
// a software renderer small. The lit programs come in three builds: MATTE (most of a city:
// sun, sky light, shadow and fog), GLOSSY (paint, glass and lamps add highlights, sky
// reflections and glow) and WATER (moving ripples on top of GLOSSY), each without shadows,
// with SHADOWS, or with SHADOWS and SOFT_SHADOWS, and each with FOG or, for what lies wholly
// nearer than where the fog starts, without it.

const char* const litVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_emission;
layout(location = 4) in vec4 a_surface;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
uniform mat4 u_viewProjection;
uniform mat4 u_shadowMatrix;
uniform vec3 u_eye;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
#ifdef SHADOWS
out vec3 v_shadow;
#endif
#ifdef MATTE
// Matt surfaces are lit at their vertices: the city's faces are flat, so this is exact there
// and leaves a few multiplications per pixel.
out vec3 v_skyLit;
out vec3 v_sunLit;
out float v_height;
#else
out vec3 v_color;
out vec3 v_normal;
out vec3 v_toEye;
#endif
#ifndef MATTE
out float v_alpha;
out vec3 v_emission;
out vec4 v_surface;
#endif
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // Inverse transpose of a rotation and a scale: divide by the squared column lengths.
    vec3 s2 = vec3(dot(a_model0.xyz, a_model0.xyz), dot(a_model1.xyz, a_model1.xyz),
                   dot(a_model2.xyz, a_model2.xyz));
    vec3 n = normalize(mat3(model) * (a_normal / max(s2, vec3(1e-8))));
#ifdef MATTE
    v_skyLit = a_color.rgb * mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    v_sunLit = a_color.rgb * u_sunColor * max(dot(n, u_sunDirection), 0.0);
    v_height = world.y;
#else
    v_normal = n;
    v_color = a_color.rgb;
    v_toEye = u_eye - world.xyz;
#endif
#ifdef SHADOWS
    vec4 s = u_shadowMatrix * vec4(world.xyz + n * 0.06, 1.0);
    v_shadow = s.xyz * 0.5 + 0.5;
#endif
#ifndef MATTE
    v_alpha = a_color.a;
    v_emission = a_emission.rgb;
    v_surface = a_surface;
#endif
    gl_Position = u_viewProjection * world;
}
)";

// The matte branch only combines light worked out at the vertices; the other adds highlights,
// reflections, sparkle and emission per pixel. In the hard lookup, step gives 1 (lit) when the
// stored depth is at least the point's own, and the early return keeps the texel index inside the
// map. Shadows reach full strength 1/12 of the map in from its edge. Fog takes squared distances:
// starting at 100 and ending at 200, u_fog is (10000, 1/30000), and a point at 150 gets
// 12500/30000, about 0.42. Matte surfaces measure it by view depth, the others by true distance
// from the eye.
const char* const litFragment = R"(
precision highp float;
#ifdef SHADOWS
in vec3 v_shadow;
#endif
#ifdef MATTE
in vec3 v_skyLit;
in vec3 v_sunLit;
in float v_height;
#else
in vec3 v_color;
in vec3 v_normal;
in vec3 v_toEye;
#endif
#ifndef MATTE
in float v_alpha;
in vec3 v_emission;
in vec4 v_surface;
#endif
uniform vec3 u_eye;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_skyColor;
uniform vec3 u_horizonColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_fogColor;
uniform vec2 u_fog;  // squared start, 1 / (squared end - squared start)
uniform float u_time;
uniform float u_shadowTexel;
#ifdef SOFT_SHADOWS
uniform highp sampler2DShadow u_shadowMap;
#else
uniform highp sampler2D u_shadowMap;
#endif
out vec4 o_color;

float sunShadow() {
#ifndef SHADOWS
    return 1.0;
#else
    vec3 p = v_shadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    // One filtered comparison: it blends the four texels around the point, so the edge fades
    // over a texel. A software renderer pays for every texel it reads, and a second comparison
    // for a wider fade cost High a fifth of its frame.
    float s = texture(u_shadowMap, p);
#else
    // One depth read and a comparison of our own, the cheapest lookup a software renderer has.
    float s = step(p.z, texelFetch(u_shadowMap, ivec2(p.xy / u_shadowTexel), 0).r);
#endif
    // Fade out toward the edge of the map instead of ending in a line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    return mix(1.0, s, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
#endif
}

// Less sky reaches low down, between walls and under cars.
float openness(float height) {
    return 0.72 + 0.28 * clamp(height * 0.3, 0.0, 1.0);
}

void main() {
#ifdef MATTE
    // Faces turned from the sun have nothing for a shadow to take away.
    float sun = v_sunLit.r + v_sunLit.g + v_sunLit.b > 0.0 ? sunShadow() : 1.0;
    vec3 color = v_skyLit * openness(v_height) + v_sunLit * sun;
#ifdef FOG
    // Fog by the view depth, which is the w the rasteriser divides by anyway: nothing to
    // interpolate, and cheaper than working it out from the depth buffer's value.
    float depth = 1.0 / gl_FragCoord.w;
    float fog = clamp((depth * depth - u_fog.x) * u_fog.y, 0.0, 1.0);
    color = mix(color, u_fogColor, fog);
#endif
    o_color = vec4(color, 1.0);
#else
    vec3 n = v_normal;
#ifdef WATER
    vec2 p = u_eye.xz - v_toEye.xz;
    float t = u_time;
    vec2 slope = vec2(cos(p.x * 0.31 + t * 1.1) * 0.5 + cos((p.x + p.y) * 0.73 - t * 1.7) * 0.3,
                      cos(p.y * 0.37 + t * 0.9) * 0.5 + cos((p.x - p.y) * 0.61 + t * 1.3) * 0.3);
    n = normalize(vec3(-slope.x * 0.09, 1.0, -slope.y * 0.09));
#endif
    float ndl = max(dot(n, u_sunDirection), 0.0);
    float sun = ndl > 0.0 ? ndl * sunShadow() : 0.0;
    float open = openness(u_eye.y - v_toEye.y);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 color = v_color * (ambient * open + u_sunColor * sun);
    float alpha = v_alpha;
    float metallic = v_surface.x;
    float gloss = v_surface.y;
    float coat = v_surface.z;
#ifdef WATER
    metallic = 0.0;
    gloss = 0.96;
    coat = 1.0;
#endif
    vec3 v = normalize(v_toEye);
    n = normalize(n);
    color *= 1.0 - metallic * 0.4;
    vec3 h = normalize(u_sunDirection + v);
    float ndh = max(dot(n, h), 0.0);
    // exp(k (x - 1)) stands in for pow(x, k) near a highlight, for one exp2 less.
    float shininess = exp2(gloss * 8.0 + 2.0);
    float shine = exp2(shininess * 1.4427 * (ndh - 1.0)) * (shininess * 0.04 + 0.3) * gloss;
    vec3 shineColor = mix(vec3(0.25), v_color, metallic);
    color += shineColor * shine * u_sunColor * sun;
    color += exp2(865.0 * (ndh - 1.0)) * coat * 1.6 * u_sunColor * sun;
    // The sky seen in glossy surfaces, strongest at grazing angles.
    float f = 1.0 - max(dot(n, v), 0.0);
    float fresnel = f * f * f * f;
    vec3 r = reflect(-v, n);
    vec3 env = mix(u_horizonColor, u_skyColor, clamp(r.y * 1.6, 0.0, 1.0));
    float reflection = (metallic * 0.45 + fresnel * (0.15 + 0.55 * coat)) * gloss;
    color = mix(color, env * mix(vec3(1.0), v_color, metallic), clamp(reflection, 0.0, 1.0));
    if (v_surface.w > 0.0 && sun > 0.0) {
        vec3 cell = floor((u_eye - v_toEye) * 60.0);
        float sparkle = step(0.965, fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5));
        color += u_sunColor * sparkle * v_surface.w * 0.6 * ndh * ndh;
    }
#ifdef WATER
    alpha = mix(alpha, 1.0, fresnel);
#endif
    color += v_emission;
    // A soft shoulder keeps bright paint from clipping flat.
    color = color / (1.0 + color * 0.12);
#ifdef FOG
    float d2 = dot(v_toEye, v_toEye);
    float fog = clamp((d2 - u_fog.x) * u_fog.y, 0.0, 1.0);
    color = mix(color, u_fogColor, fog);
#endif
    o_color = vec4(color, alpha);
#endif
}
)";

// Uses the same locations as litVertex for position and model matrix (0 and 5 to 8), so one vertex
// layout serves both programs; move them in one and the other must follow. In the shadow pass
// u_viewProjection receives the sun's matrix, the same one litVertex gets as u_shadowMatrix. The
// positions here are not pushed along the normal: that 0.06 offset is applied only at lookup.
const char* const depthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * mat4(a_model0, a_model1, a_model2, a_model3) *
                  vec4(a_position, 1.0);
}
)";

// Writes no colour, as the depth is stored without the shader's help. The empty main still has to
// be there, since an OpenGL ES program does not link without a fragment shader.
const char* const depthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The dome is placed around the eye, so moving through the world never brings it nearer, and its
// radius of 10 does not show because the depth is replaced. That depth comes out as exactly 1, the
// usual cleared value, so drawing it needs a depth test that accepts equality. The square root
// lifts the sky colour quickly off the horizon: at dir.y 0.25 the mix is already half way. Below
// the horizon the darker tone is complete at dir.y -0.25. The sun adds a tight glow and a wide
// one; with toSun at 0.9 the wide one still gives 0.06 of the sun's colour, the tight one under
// 0.01.
const char* const skyVertex = R"(#version 300 es
layout(location = 0) in vec3 a_direction;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec3 u_skyColor;
uniform vec3 u_horizonColor;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
out vec3 v_color;
void main() {
    // The dome's colour is worked out at its vertices: the per-pixel work is a copy.
    vec3 dir = normalize(a_direction);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(u_horizonColor, u_skyColor, sqrt(up));
    color = mix(color, u_horizonColor * 0.85, clamp(-dir.y * 4.0, 0.0, 1.0));
    float toSun = max(dot(dir, u_sunDirection), 0.0);
    color += u_sunColor * (exp2(60.0 * (toSun - 1.0)) * 0.35 + exp2(10.0 * (toSun - 1.0)) * 0.12);
    v_color = color;
    vec4 p = u_viewProjection * vec4(u_eye + dir * 10.0, 1.0);
    // On the far plane, so it only fills what nothing else covered.
    gl_Position = p.xyww;
}
)";

// The colour is interpolated between the dome's vertices, so how finely the sun's glow shows
// depends on how closely they are spaced. Medium precision is enough for passing a colour through.
const char* const skyFragment = R"(#version 300 es
precision mediump float;
in vec3 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(v_color, 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix, and any width or turn toward the
// camera must already be in the vertices. The distance for the fog is exact at each vertex and
// interpolated between them.
const char* const lineVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_distance = length(a_position - u_eye);
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Here u_fog holds the plain start and end distances, not the squared start and reciprocal that
// the lit programs take under the same name. With a start of 70 and an end of 100, a point at 85
// is half fogged. The max keeps the division valid when start and end coincide. Fog changes the
// colour only; alpha stays the texture's times the vertex's.
const char* const lineFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
uniform sampler2D u_texture;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    vec4 c = t * v_color;
    float fog = clamp((v_distance - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
    c.rgb = mix(c.rgb, u_fogColor, fog);
    o_color = c;
}
)";

// No corner attribute is read: gl_VertexID 0 to 3 gives (-1,-1), (1,-1), (-1,1) and (1,1), so a
// particle takes four vertices sharing the same attribute values. Corners span 2 units, hence the
// 0.5: a_particle.w is a full width and a_stretch a full length, centred on the particle. A streak
// 0.01 wide seen from 50 away with u_pixel at 0.001 is widened to 0.05, and its alpha drops to a
// fifth. If it points straight at the eye the cross product vanishes, and u_right takes its place.
// Skipping works by collapsing all four corners onto one point, which covers no pixels.
const char* const particleVertex = R"(#version 300 es
layout(location = 0) in vec4 a_particle;
layout(location = 1) in vec4 a_color;
layout(location = 2) in float a_soft;
layout(location = 3) in vec3 a_stretch;
uniform mat4 u_viewProjection;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_eye;
uniform float u_pixel;
out vec2 v_corner;
out vec4 v_color;
out float v_soft;
out float v_distance;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 world;
    v_color = a_color;
    if (dot(a_stretch, a_stretch) > 1e-8) {
        // A streak along its motion, turned about it to face the eye, at least a pixel wide
        // (a thinner one fades instead). One at the eye is skipped: it would fill the screen.
        vec3 toEye = u_eye - a_particle.xyz;
        float away = length(toEye);
        vec3 side = cross(a_stretch, toEye);
        float sideLength = length(side);
        side = sideLength > 1e-6 ? side / sideLength : u_right;
        float width = max(a_particle.w, away * u_pixel);
        v_color.a *= a_particle.w / width;
        float shown = away > 1.5 ? 1.0 : 0.0;
        world = a_particle.xyz + (a_stretch * corner.y + side * (corner.x * width)) * 0.5 * shown;
    } else {
        world = a_particle.xyz + (u_right * corner.x + u_up * corner.y) * a_particle.w * 0.5;
    }
    v_corner = corner;
    v_soft = a_soft;
    v_distance = length(world - u_eye);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Rounds the quad into a disc: r is 0 at the centre, 1 at the middle of a side and about 1.41 at a
// corner, where alpha reaches 0 and the pixel is dropped. With v_soft at 0.5, alpha is halved at r
// 0.75; v_soft must stay below 1, as smoothstep is undefined for equal edges. Fog, again from
// plain start and end distances, depends on u_additive. At 0 the colour moves to the fog's and
// alpha stays; at 1 the colour stays and alpha fades out, since adding fog colour would brighten
// what lies behind.
const char* const particleFragment = R"(#version 300 es
precision highp float;
in vec2 v_corner;
in vec4 v_color;
in float v_soft;
in float v_distance;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
uniform float u_additive;
out vec4 o_color;
void main() {
    float r = length(v_corner);
    float a = v_color.a * (1.0 - smoothstep(v_soft, 1.0, r));
    if (a <= 0.003) discard;
    float fog = clamp((v_distance - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
    vec3 c = mix(v_color.rgb, u_fogColor, fog * (1.0 - u_additive));
    o_color = vec4(c, a * (1.0 - fog * u_additive));
}
)";

}  // namespace bl::app::shaders
