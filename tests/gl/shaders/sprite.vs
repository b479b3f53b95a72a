#version 330 core
// Test sprite shader: places the unit quad with "projection" and "uModel".
layout (location = 0) in vec4 vertex; // (x, y, u, v)

uniform mat4 projection;
uniform mat4 uModel;

out vec2 texCoord;

void main() {
    texCoord = vertex.zw;
    gl_Position = projection * uModel * vec4(vertex.xy, 0.0, 1.0);
}
