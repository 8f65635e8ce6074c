#pragma once
// Shader sources in the subset GL 3.3 core and GL ES 3.0 share (the prelude adds the version).

namespace pp::gl {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// With kSkyVertex: the window's frame redrawn with its stair-stepped edges smoothed.
extern const char* const kSmoothEdgesFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kWorldTextVertex;
extern const char* const kWorldTextFragment;

}  // namespace pp::gl
