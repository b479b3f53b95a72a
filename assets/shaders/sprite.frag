#version 330 core
// Sprite fragment stage: the texture tinted by the object's colour. The
// alpha of the result drives the blending, so a picture with an alpha
// channel shows only where it is opaque, and a colour alpha below 1 fades
// the whole object.

in vec2 texCoord;

uniform sampler2D tex01;
flat in vec4 tint; // the colour uColor, from the vertex stage

out vec4 fragColor;

void main() {
    fragColor = tint * texture(tex01, texCoord);
}
