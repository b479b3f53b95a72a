#version 330 core
// Test particle shader: places the quad by "offset" and "uScale" alone, so a
// picture in the right place shows that "offset" carries the position. The
// depth is dropped: particles lie up to 5 units off the depth range.
layout (location = 0) in vec4 vertex; // (x, y, u, v)

uniform mat4 projection;
uniform vec3 offset;
uniform vec3 uScale;

out vec2 texCoord;

void main() {
    texCoord = vertex.zw;
    gl_Position = projection * vec4(vertex.xy * uScale.xy + offset.xy, 0.0, 1.0);
}
