// The outer trimming curve of a trimmed surface (IGES 144): the chain
// 142 curve on a parametric surface -> 102 composite curve -> 126 rational
// B-spline segments in the (u, v) parameter space of the base surface.
// Every segment that does not run along an edge of the surface's parameter
// rectangle is evaluated at n points, mapped onto the meshed surface and
// written to the mesh file as an n by 2 mesh, after its listing on
// standard output.
#pragma once

#include <cstdint>

#include "mesh_output.h"
#include "mesh_settings.h"
#include "store.h"
#include "surface.h"

namespace pk {

constexpr std::int32_t kMaxSegments = 8;   // segments of a composite curve
constexpr std::int32_t kMaxCurveK = 1001;  // upper index of a segment's control points
constexpr std::int32_t kMaxCurveDeg = kmax - 1;

// Processes the outer boundary that directory pointer `pto` names, for the
// mesh `row` of the surface `s` (as meshed, evaluated through `ev`).
void trim_curve(const Patchkit& p, std::int32_t pto, const MeshRow& row, const Surface& s,
                SurfaceEval& ev, MeshFile& file);

}  // namespace pk
