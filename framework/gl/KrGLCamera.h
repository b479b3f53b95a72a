// A projection matrix that follows the window's size, orthographic or
// perspective; a perspective camera also gives a view matrix.
//
// The orthographic camera maps window pixels with y growing downward: x 0 to
// the width onto -1 to 1, y 0 (top) to the height onto 1 to -1, depths -1 to
// 1 unchanged. Callers upload mProjection as their shaders' "projection".
// The camera makes no GL calls. The window arguments are accepted for the
// callers' sake and not consulted.
#pragma once

#include <glm/glm.hpp>

class KrWindow;

class KrGLCamera {
public:
    static constexpr int ORTHOGRAPHIC = 0;
    static constexpr int PERSPECTIVE = 1;

    // Orthographic. Only right and bottom are used: left and top are always
    // 0 and the depth range always -1 to 1, as in UpdateCamera.
    KrGLCamera(float left, float right, float bottom, float top, float zNear, float zFar,
               KrWindow* window);

    // Perspective: a 45 degree vertical field of view, near 0.1, far 100.
    KrGLCamera(int width, int height, glm::vec3 position, glm::vec3 front, glm::vec3 up,
               KrWindow* window);

    // Rebuilds mProjection for a new window size. An orthographic camera
    // given a size of 0 gets a matrix with non-finite entries until the next
    // update with a usable size; a perspective camera given a height of 0
    // has no aspect ratio and keeps its last projection (identity if none).
    void UpdateCamera(int width, int height, KrWindow* window);

    // The look-at matrix from mPosition towards mPosition + mFront. Only
    // meaningful for a perspective camera: an orthographic one has no eye.
    glm::mat4 GetView() const;

    int mProjectionType;
    glm::vec3 mPosition{0.0f};
    glm::vec3 mFront{0.0f};
    glm::vec3 mUp{0.0f};
    glm::mat4 mProjection{1.0f};
    float mPitch = 0.0f;
    float mYaw = 0.0f;
};
