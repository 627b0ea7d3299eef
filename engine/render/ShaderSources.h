// GLSL ES 1.00 sources of the engine's built-in programs, alone in a header so that a program
// without the engine (the start-up benchmark's bare GL floor) compiles exactly the same ones.
#pragma once

namespace engine::shader_sources {

inline constexpr const char* kTexturedVertex = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

inline constexpr const char* kTexturedFragment = R"(#version 100
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

inline constexpr const char* kAlphaTestFragment = R"(#version 100
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alphaThreshold) discard;
    gl_FragColor = v_color * texel;
}
)";

inline constexpr const char* kColorVertex = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
}
)";

inline constexpr const char* kColorFragment = R"(#version 100
precision lowp float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

}  // namespace engine::shader_sources
