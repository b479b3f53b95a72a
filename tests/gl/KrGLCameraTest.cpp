// KrGLCamera: the orthographic window mapping, the perspective aspect and
// the view matrix. The camera makes no GL calls, so no context is needed.
#include "framework/gl/KrGLCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Where a point of the window lands in clip space.
glm::vec3 Project(const KrGLCamera& camera, float x, float y, float z = 0.0f) {
    // A point is multiplied from the right. The division by w changes nothing for an orthographic
    // matrix, where w is 1, but is needed to reach normalised coordinates from a perspective one.
    const glm::vec4 clip = camera.mProjection * glm::vec4(x, y, z, 1.0f);
    return glm::vec3(clip) / clip.w;
}

// Compares with a small tolerance because the matrix products round.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

// A perspective matrix holds 1 / tan(fov / 2) at [1][1] and the same divided by the aspect at
// [0][0], so the quotient gives the aspect back.
float Aspect(const KrGLCamera& camera) {
    return camera.mProjection[1][1] / camera.mProjection[0][0];
}

} // namespace

TEST(KrGLCameraOrthographic, MapsWindowPixelsWithYDown) {
    // Bottom is 768 and top 0; this swap is what makes y grow downwards, so the window's origin
    // lands at (-1, 1).
    KrGLCamera camera(0.0f, 1024.0f, 768.0f, 0.0f, -1.0f, 1.0f, nullptr);
    EXPECT_EQ(camera.mProjectionType, KrGLCamera::ORTHOGRAPHIC);
    ExpectNear(Project(camera, 0, 0), {-1, 1, 0});
    ExpectNear(Project(camera, 1024, 768), {1, -1, 0});
    ExpectNear(Project(camera, 512, 384), {0, 0, 0});
    EXPECT_EQ(camera.mPosition, glm::vec3(0.0f));
    EXPECT_EQ(camera.mFront, glm::vec3(0.0f));
    EXPECT_EQ(camera.mUp, glm::vec3(0.0f));
}

TEST(KrGLCameraOrthographic, UpdateFollowsTheNewSize) {
    KrGLCamera camera(0.0f, 1024.0f, 768.0f, 0.0f, -1.0f, 1.0f, nullptr);
    // With the old size, (800, 600) would fall short of the corner: 800 / 1024 x 2 - 1 is about
    // 0.56.
    camera.UpdateCamera(800, 600, nullptr);
    ExpectNear(Project(camera, 800, 600), {1, -1, 0});
    ExpectNear(Project(camera, 0, 0), {-1, 1, 0});
}

TEST(KrGLCameraOrthographic, UsesOnlyRightAndBottom) {
    // Left, top, near and far all differ from the plain camera's, and yet the matrices must be
    // equal.
    const KrGLCamera given(5.0f, 100.0f, 50.0f, 7.0f, -3.0f, 3.0f, nullptr);
    const KrGLCamera plain(0.0f, 100.0f, 50.0f, 0.0f, -1.0f, 1.0f, nullptr);
    EXPECT_EQ(given.mProjection, plain.mProjection);
}

TEST(KrGLCameraPerspective, AspectFollowsTheSize) {
    KrGLCamera camera(1024, 768, glm::vec3(0, 0, 3), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0),
                      nullptr);
    EXPECT_EQ(camera.mProjectionType, KrGLCamera::PERSPECTIVE);
    EXPECT_EQ(camera.mPitch, 0.0f);
    EXPECT_EQ(camera.mYaw, -90.0f);
    EXPECT_NEAR(Aspect(camera), 1024.0f / 768.0f, 1e-5f);
    // A 45 degree vertical field of view.
    EXPECT_NEAR(camera.mProjection[1][1], 1.0f / std::tan(glm::radians(22.5f)), 1e-5f);

    // The same size again must change nothing; the next call then halves the height relative to
    // the width, 800 / 400 = 2.
    camera.UpdateCamera(1024, 768, nullptr);
    EXPECT_NEAR(Aspect(camera), 1024.0f / 768.0f, 1e-5f);
    camera.UpdateCamera(800, 400, nullptr);
    EXPECT_NEAR(Aspect(camera), 2.0f, 1e-5f);
}

TEST(KrGLCameraPerspective, ZeroHeightKeepsTheLastProjection) {
    KrGLCamera camera(800, 400, glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), nullptr);
    const glm::mat4 before = camera.mProjection;
    // A height of 0, as a minimised window may report, would divide by zero in the aspect.
    camera.UpdateCamera(800, 0, nullptr);
    EXPECT_EQ(camera.mProjection, before);
}

TEST(KrGLCameraPerspective, ViewLooksAlongFront) {
    const KrGLCamera camera(1024, 768, glm::vec3(1, 2, 3), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0),
                            nullptr);
    const glm::mat4 view = camera.GetView();
    // The eye goes to the origin and the point ahead of it onto the -z axis.
    ExpectNear(glm::vec3(view * glm::vec4(1, 2, 3, 1)), {0, 0, 0});
    // This point is two units ahead of the eye at z = 3, and the view looks down -z, hence -2. The
    // next one, a unit above the eye, shows that up is kept.
    ExpectNear(glm::vec3(view * glm::vec4(1, 2, 1, 1)), {0, 0, -2});
    ExpectNear(glm::vec3(view * glm::vec4(1, 3, 3, 1)), {0, 1, 0});
}
