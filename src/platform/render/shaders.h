#pragma once

/// The renderer's programs. Each does only what its batch needs, since a software rasteriser pays for every line.
namespace Shaders {

/// Attribute locations: x, y, u and v; and the colour, multiplied by its alpha.
inline constexpr unsigned kPlace = 0;
inline constexpr unsigned kColor = 1;

struct Features {
    bool textured;
    bool colorMatrix;
    bool blur;
};

/// Throws `std::runtime_error` with the driver's complaint.
unsigned link(Features features);

}  // namespace Shaders
