// Game tests: glm vectors in failure messages, found by argument-dependent
// look-up.
#pragma once

#include <glm/glm.hpp>

#include <ostream>

namespace glm {

inline std::ostream& operator<<(std::ostream& out, const vec2& v) {
    return out << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& out, const vec3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& out, const vec4& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

} // namespace glm
