#version 330 core
// Sprite vertex stage. The unit quad (x, y, u, v) is placed in window pixels
// by the object's model matrix (position, rotation, size) and mapped onto the
// viewport by the camera's projection, so the picture covers exactly the
// rectangle the collision code uses.

layout(location = 0) in vec4 vertex;

uniform mat4 projection;
uniform mat4 uModel;

out vec2 texCoord;

void main() {
    texCoord = vertex.zw;
    gl_Position = projection * uModel * vec4(vertex.xy, 0.0, 1.0);
}
