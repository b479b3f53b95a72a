#version 330 core
// Particle vertex stage. The particle's top-left corner is "offset"; the
// linear part of its model matrix gives the quad its size (and any turn).
//
// The z of a particle carries the random spread of its respawn, several
// units away from 0, while the camera keeps only depths from -1 to 1.
// Depth testing is off and the trail is flat, so every particle is put at
// depth 0: the whole trail shows, none of it clipped away.
//
// The colour is read here and handed on unchanged (flat) to the fragment
// stage: a drawing driver keeps the vertex stage's uniforms apart from the
// fragment stage's, and a draw that changes only the former costs it less.
// Every fragment still gets exactly the colour that was set.

layout(location = 0) in vec4 vertex;

uniform mat4 projection;
uniform mat4 uModel;
uniform vec3 offset;
uniform vec4 uColor;

out vec2 texCoord;
flat out vec4 tint;

void main() {
    texCoord = vertex.zw;
    tint = uColor;
    vec2 corner = offset.xy + mat2(uModel) * vertex.xy;
    gl_Position = projection * vec4(corner, 0.0, 1.0);
}
