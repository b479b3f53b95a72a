#version 330 core
// Test sprite shader: the texture tinted by "uColor".
in vec2 texCoord;

uniform sampler2D tex01;
uniform vec4 uColor;

out vec4 fragColor;

void main() {
    fragColor = uColor * texture(tex01, texCoord);
}
