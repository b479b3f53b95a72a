#version 330 core
// Particle fragment stage: the glow texture tinted by the particle's shade
// and faded by its alpha, which falls as the particle ages. The generator
// draws with additive blending, so overlapping particles brighten the trail.

in vec2 texCoord;

uniform sampler2D tex01;
flat in vec4 tint; // the colour uColor, from the vertex stage

out vec4 fragColor;

void main() {
    fragColor = tint * texture(tex01, texCoord);
}
