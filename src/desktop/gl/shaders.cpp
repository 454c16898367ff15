/*
 * Holds the shader sources and turns a vertex and fragment pair into a linked GL program. The mesh
 * pair places and lights instances from per-instance attributes, the quad pair draws flat geometry
 * in one of three colour modes, and the edge pair filters a finished frame. BuildProgram runs
 * Compile on both sources and links the results; the first step that fails writes its text to the
 * shared error string and ends the build with 0. The fixed attribute locations in the sources have
 * to agree with the Attribute enum.
 */
#include "desktop/gl/shaders.h"

#include <vector>

namespace desktop {

// The four aModel attributes are the columns of the model matrix. Stretching x by 2 gives the
// cofactor diagonal (1, 2, 2), so normal (1, 1, 0) becomes (1, 2, 0), still perpendicular to the
// stretched surface; the sign turns normals back outward when the matrix mirrors. A negative aUv
// component marks a vertex as untextured, while other coordinates are clamped to 0..1 and mapped
// into aUvRect.
const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aShade;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aUvRect;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec3 vViewPosition;
out vec2 vUv;
out float vTextured;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 view = uView * (model * vec4(aPosition, 1.0));
  // Normals through the cofactor matrix: right under squash and stretch.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handed = sign(dot(m[0], cross(m[1], m[2])));
  vNormal = mat3(uView) * (cofactor * aNormal) * handed;
  vViewPosition = view.xyz;
  vTextured = (aUv.x >= 0.0 && aUv.y >= 0.0) ? 1.0 : 0.0;
  vUv = mix(aUvRect.xy, aUvRect.zw, clamp(aUv, 0.0, 1.0));
  vColor = aTint * aShade;
  gl_Position = uProjection * view;
}
)";

// Texture alpha decides how far the texture tints the base colour: at alpha 0 the base shows
// unchanged. A surface side-on to the light wraps to 0.5 and, squared, gets a quarter of the
// light; one facing away gets only ambient. Rim darkens grazing angles, and the highlight is added
// afterwards so it is not dimmed. An orthographic view uses one fixed view direction, since its
// rays are parallel.
const char* const kMeshFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vViewPosition;
in vec2 vUv;
in float vTextured;
in vec4 vColor;
uniform vec4 uBaseColor;
uniform float uAlpha;
uniform bool uLit;
uniform bool uTextured;
uniform bool uOrthographic;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uSpecular;
uniform float uShininess;
uniform float uRim;
out vec4 fragColor;
void main() {
  vec4 color = uBaseColor * vColor;
  if (uTextured && vTextured > 0.5) {
    vec4 t = texture(uTexture, vUv);
    color.rgb = mix(color.rgb, color.rgb * t.rgb, t.a);
  }
  if (uLit) {
    vec3 n = normalize(vNormal);
    vec3 v = uOrthographic ? vec3(0.0, 0.0, 1.0) : normalize(-vViewPosition);
    vec3 l = normalize(uLightDirection);
    // Wrapped diffuse keeps the shadow side soft and coloured.
    float wrap = clamp(dot(n, l) * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrap * wrap;
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), uShininess) * uSpecular;
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float rim = (1.0 - facing) * (1.0 - facing) * uRim;
    color.rgb = color.rgb * (uAmbient + uLightColor * diffuse) * (1.0 - rim) + uLightColor * highlight;
  }
  fragColor = vec4(color.rgb, color.a * uAlpha);
}
)";

// Location 1 stays unused because quads carry no normal; the other slots match the mesh shader's
// numbers.
const char* const kQuadVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Mode 2 reads only the red channel and scales alpha with it, so the vertex colour keeps its hue.
// Mode 0 does not sample, so the texture's content has no effect.
const char* const kQuadFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform int uMode;  // 0 colour only, 1 RGBA texture, 2 coverage texture
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  if (uMode == 1) color *= texture(uTexture, vUv);
  else if (uMode == 2) color.a *= texture(uTexture, vUv).r;
  fragColor = color;
}
)";

// A triangle that covers the viewport, made from the vertex index alone.
const char* const kEdgeVertexShader = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Smooths stair-stepped edges without multisampling: where the brightness
// changes across a pixel's corners, it blends along the edge's direction,
// and keeps the unblended colour when the blend would leave the local range.
const char* const kEdgeFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uFrame;
uniform vec2 uTexel;  // 1 / frame size
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 uv) { return texture(uFrame, uv).rgb; }
void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 centre = At(uv);
  float nw = Luma(At(uv + vec2(-0.5, 0.5) * uTexel));
  float ne = Luma(At(uv + vec2(0.5, 0.5) * uTexel));
  float sw = Luma(At(uv + vec2(-0.5, -0.5) * uTexel));
  float se = Luma(At(uv + vec2(0.5, -0.5) * uTexel));
  float m = Luma(centre);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < 0.04) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 near = 0.5 * (At(uv - dir / 6.0) + At(uv + dir / 6.0));
  vec3 far = 0.5 * near + 0.25 * (At(uv - dir * 0.5) + At(uv + dir * 0.5));
  float l = Luma(far);
  fragColor = vec4((l < lo || l > hi) ? near : far, 1.0);
}
)";

namespace {
// Returns a shader the caller must delete, or 0, which GL does not use as a shader name. The error
// string is touched only on failure.
GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string("shader does not compile: ") + log.data();
    // The caller receives only 0, so the failed shader has to be deleted here.
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GLuint BuildProgram(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    // The vertex shader has already compiled and belongs to this function, so it must go before
    // the early return.
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only flags an attached shader for deletion and frees it once the program lets go of it, so
  // both can be deleted before the link status is read.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // Stages that compile separately can still fail together, for example when a varying has
  // different types on the two sides.
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetProgramInfoLog(program, length, nullptr, log.data());
    error = std::string("shaders do not link: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace desktop
