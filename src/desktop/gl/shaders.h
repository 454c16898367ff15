// The GLSL ES 3.00 programs of the back end: lit instanced meshes, coloured
// or textured quads (3D quads and the UI share one program), and the edge
// smoothing pass run over each camera's picture.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace desktop {

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kQuadVertexShader;
extern const char* const kQuadFragmentShader;
extern const char* const kEdgeVertexShader;
extern const char* const kEdgeFragmentShader;

// Vertex attribute slots shared by the sources and the back end.
enum Attribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kColor = 3,
  kModel = 4,  // four slots, 4..7
  kTint = 8,
  kUvRect = 9,
};

// Compiles and links; 0 with `error` set when either fails.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string& error);

}  // namespace desktop
