#pragma once

namespace bl::models {

// Names of the models a MeshRenderer can draw (`MeshRenderer::model`). Each is built from
// primitives; a name the renderer does not know draws the renderer's `shape` instead.
inline constexpr const char* car = "car";               // a hatchback in the material's colour
inline constexpr const char* policeCar = "police_car";  // white and blue, with a light bar
inline constexpr const char* taxi = "taxi";
inline constexpr const char* bus = "bus";
inline constexpr const char* truck = "truck";
inline constexpr const char* tank = "tank";
inline constexpr const char* motorbike = "motorbike";
inline constexpr const char* helicopter = "helicopter";  // main and tail rotors spin
inline constexpr const char* plane = "plane";
inline constexpr const char* boat = "boat";
inline constexpr const char* person = "person";  // swings arms and legs as it walks
inline constexpr const char* policeOfficer = "police_officer";
inline constexpr const char* dog = "dog";
inline constexpr const char* tree = "tree";
inline constexpr const char* streetLamp = "street_lamp";
inline constexpr const char* trafficCone = "traffic_cone";
inline constexpr const char* barrier = "barrier";
inline constexpr const char* ramp = "ramp";
inline constexpr const char* spikeStrip = "spike_strip";
inline constexpr const char* speedCamera = "speed_camera";

}  // namespace bl::models
