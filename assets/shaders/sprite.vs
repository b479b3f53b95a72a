#version 330 core
// Sprite vertex stage. The unit quad (x, y, u, v) is placed in window pixels
// by the object's model matrix (position, rotation, size) and mapped onto the
// viewport by the camera's projection, so the picture covers exactly the
// rectangle the collision code uses.
//
// The colour is read here and handed on unchanged (flat) to the fragment
// stage: a drawing driver keeps the vertex stage's uniforms apart from the
// fragment stage's, and a draw that changes only the former costs it less.
// Every fragment still gets exactly the colour that was set.

layout(location = 0) in vec4 vertex;

uniform mat4 projection;
uniform mat4 uModel;
uniform vec4 uColor;

out vec2 texCoord;
flat out vec4 tint;

void main() {
    texCoord = vertex.zw;
    tint = uColor;
    gl_Position = projection * uModel * vec4(vertex.xy, 0.0, 1.0);
}
