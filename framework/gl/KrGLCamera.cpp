/*
 * Keeps one projection matrix, whose formula is fixed by the constructor used and rebuilt by
 * UpdateCamera on each new size.
 */
#include "framework/gl/KrGLCamera.h"

#include <glm/gtc/matrix_transform.hpp>

KrGLCamera::KrGLCamera(float /*left*/, float right, float bottom, float /*top*/, float /*zNear*/,
                       float /*zFar*/, KrWindow* /*window*/)
    : mProjectionType(ORTHOGRAPHIC),
      mProjection(glm::ortho(0.0f, right, bottom, 0.0f, -1.0f, 1.0f)) {
}

KrGLCamera::KrGLCamera(int width, int height, glm::vec3 position, glm::vec3 front, glm::vec3 up,
                       KrWindow* window)
    : mProjectionType(PERSPECTIVE), mPosition(position), mFront(front), mUp(up), mPitch(0.0f),
      mYaw(-90.0f) {
    // Shares the resize path, so the first projection follows the same height rule as later ones.
    UpdateCamera(width, height, window);
}

void KrGLCamera::UpdateCamera(int width, int height, KrWindow* /*window*/) {
    if (mProjectionType == PERSPECTIVE) {
        if (height <= 0) {
            return; // no usable aspect (a minimised window): keep the last projection
        }
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        mProjection = glm::perspective(glm::radians(45.0f), aspect, 0.1f, 100.0f);
    } else {
        // Passing the height as bottom turns y over: at 800 x 600, pixel (200, 150) lands at
        // (-0.5, 0.5).
        mProjection = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f,
                                 -1.0f, 1.0f);
    }
}

glm::mat4 KrGLCamera::GetView() const {
    // mFront must not be zero or parallel to mUp, or the view axes cannot be formed.
    return glm::lookAt(mPosition, mPosition + mFront, mUp);
}
