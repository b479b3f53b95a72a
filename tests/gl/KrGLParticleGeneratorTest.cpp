// KrGLParticleGenerator and KrGLParticle: construction, the respawn rule
// with its two rand() calls, the search for a dead particle, ageing, and
// drawing with additive blending.
#include "framework/gl/KrGLParticleGenerator.h"

#include "GLDrawing.h"
#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLParticle.h"
#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLSprite.h"
#include "tests/support/GLTest.h"

#include <cstdlib>
#include <memory>

namespace {

using Box = PixelRect::Box;
using Rgba = PixelRect::Rgba;

// A seed after which rand() % 100 gives first, then second.
unsigned SeedGiving(int first, int second) {
    // Tries seeds upwards until the pair fits, so the result suits whichever rand() the C library
    // has. Both numbers must lie in 0 to 99 or the loop does not end. The search itself uses up
    // the sequence, so callers pass the result to srand again.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        const int a = std::rand() % 100;
        const int b = std::rand() % 100;
        if (a == first && b == second) {
            return seed;
        }
    }
}

void ExpectNear(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
    }
}

// Shader and texture are registered before a generator is built, because the generator is given
// only their names. The ball is the moving object whose position and velocity the respawned
// particles take up.
class KrGLParticleGeneratorTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        shaderName = GLDrawing::UniqueName("particle");
        textureName = GLDrawing::UniqueName("texture");
        GLDrawing::LoadShader("particle", shaderName);
        // 4 wide and 2 high, so that a particle with its sides swapped would be noticed.
        GLDrawing::LoadTexture(folder, textureName, 4, 2,
                               std::vector<unsigned char>(4 * 2 * 3, 255));
        ball = std::make_unique<KrGL2DObject>(GLDrawing::UniqueName("ball").c_str(), 25, 25,
                                              glm::vec2(100, 200), 0, glm::vec4(1.0f),
                                              glm::vec2(0.0f), glm::vec2(100, -350));
    }

    std::unique_ptr<KrGLParticleGenerator> Generator(unsigned amount, float life = 1.0f) {
        return std::make_unique<KrGLParticleGenerator>("generator", shaderName.c_str(),
                                                       textureName.c_str(), amount, life);
    }

    // A particle lives while its life is above 0; the flags are in pool order, so they show which
    // indices were respawned.
    std::vector<bool> Alive(const KrGLParticleGenerator& generator) {
        std::vector<bool> alive;
        for (const KrGLParticle* particle : generator.mPool) {
            alive.push_back(particle->mLife > 0.0f);
        }
        return alive;
    }

    TempFolder folder;
    std::string shaderName;
    std::string textureName;
    std::unique_ptr<KrGL2DObject> ball;
    const glm::vec3 offset{6.25f, 6.25f, 0.0f};
};

} // namespace

TEST_F(KrGLParticleGeneratorTest, StartsWithDeadParticlesAtTheTextureSize) {
    // A life other than the default shows that the argument is stored, while the particles
    // themselves still start at 0.
    auto generator = Generator(3, 1.5f);
    EXPECT_EQ(generator->mAmount, 3u);
    EXPECT_EQ(generator->mLastUsed, 0u);
    EXPECT_EQ(generator->mParticleLife, 1.5f);
    ASSERT_EQ(generator->mPool.size(), 3u);
    for (const KrGLParticle* particle : generator->mPool) {
        EXPECT_EQ(particle->mLife, 0.0f);
        EXPECT_EQ(particle->mWidth, 4);
        EXPECT_EQ(particle->mHeight, 2);
        EXPECT_EQ(particle->mPosition, glm::vec3(0.0f));
        EXPECT_EQ(particle->mColor, glm::vec4(1.0f));
        EXPECT_EQ(particle->mName, textureName);
    }
    // Separate sprites, unlike copies of an object, which share one.
    EXPECT_NE(generator->mPool[0]->mSprite, generator->mPool[1]->mSprite);

    generator->Draw();
    EXPECT_EQ(gl().ReadAll().Count([](const Rgba& p) { return p.r != 0; }), 0);

    // The generator owns its particles: their sprites go with it.
    const std::weak_ptr<KrGLSprite> sprite = generator->mPool[0]->mSprite;
    // The weak pointer expires only if destroying the generator also destroys its particles.
    generator.reset();
    EXPECT_TRUE(sprite.expired());
}

TEST_F(KrGLParticleGeneratorTest, RespawnsAtTheObjectWithTheRandomSpreadAndShade) {
    auto generator = Generator(10);
    KrGLParticle* particle = generator->mPool[0];
    // The first number sets the spread, (0 - 50) / 10 = -5, the second the shade, 0.5 + 99 / 100 =
    // 1.49.
    std::srand(SeedGiving(0, 99));
    generator->RespawnParticle(ball.get(), particle, offset);
    // Ball position, offset and spread added on each axis: 100 + 6.25 - 5, 200 + 6.25 - 5 and 0 +
    // 0 - 5.
    EXPECT_EQ(particle->mPosition, glm::vec3(101.25f, 201.25f, -5.0f));
    ExpectNear(particle->mColor, {1.49f, 1.49f, 1.49f, 1.0f});
    // A tenth of the ball's velocity (100, -350).
    EXPECT_EQ(particle->mVelocity, glm::vec3(10, -35, 0));
    EXPECT_EQ(particle->mLife, 1.0f);
    EXPECT_EQ(particle->mScale, glm::vec3(4, 2, 0)); // untouched

    // The same in one update of 0.1 s, which then ages it.
    std::srand(SeedGiving(0, 99));
    generator->UpdateParticles(ball.get(), 0.1, 1, offset);
    // One step of ageing from the values above: the particle moves against its velocity, 101.25 -
    // 10 x 0.1 = 100.25 and 201.25 + 35 x 0.1 = 204.75. Alpha falls by 2.5 x 0.1 and life by 0.1.
    EXPECT_NEAR(particle->mPosition.x, 100.25f, 1e-4f);
    EXPECT_NEAR(particle->mPosition.y, 204.75f, 1e-4f);
    EXPECT_EQ(particle->mPosition.z, -5.0f);
    EXPECT_NEAR(particle->mColor.a, 0.75f, 1e-6f);
    EXPECT_NEAR(particle->mLife, 0.9f, 1e-6f);

    // Spread first, then shade: swapping the two results moves the particle.
    std::srand(SeedGiving(99, 0));
    generator->RespawnParticle(ball.get(), particle, offset);
    // Spread (99 - 50) / 10 = 4.9, so x is 100 + 6.25 + 4.9; the shade is 0.5 + 0 / 100.
    ExpectNear(glm::vec4(particle->mPosition, 0.0f), {111.15f, 211.15f, 4.9f, 0.0f});
    ExpectNear(particle->mColor, {0.5f, 0.5f, 0.5f, 1.0f});
}

TEST_F(KrGLParticleGeneratorTest, RespawnsInIndexOrderAndTakesParticleZeroWhenAllLive) {
    // A life of 100 against steps of 0.01 keeps every particle alive, so the order of respawning
    // depends on the search alone.
    auto generator = Generator(12, 100.0f);
    generator->UpdateParticles(ball.get(), 0.01, 5, offset);
    EXPECT_EQ(Alive(*generator), (std::vector<bool>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    // mLastUsed is the index of the latest respawn, not a count: five respawns end at 4.
    EXPECT_EQ(generator->mLastUsed, 4u);
    generator->UpdateParticles(ball.get(), 0.01, 5, offset);
    EXPECT_EQ(Alive(*generator), (std::vector<bool>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(generator->mLastUsed, 9u);

    // Two left, then none: every further respawn takes particle 0.
    generator->UpdateParticles(ball.get(), 0.01, 2, offset);
    EXPECT_EQ(generator->mLastUsed, 11u);
    // Moved far away, so that a positive x afterwards proves particle 0 was respawned at the ball.
    generator->mPool[0]->mPosition = glm::vec3(-1000.0f);
    generator->UpdateParticles(ball.get(), 0.01, 3, offset);
    EXPECT_EQ(generator->mLastUsed, 0u);
    EXPECT_GT(generator->mPool[0]->mPosition.x, 0.0f);
    EXPECT_EQ(generator->FirstUnusedParticle(), 0u);
}

TEST_F(KrGLParticleGeneratorTest, FindsDeadParticlesBeforeTheLastUsedOne) {
    auto generator = Generator(4, 100.0f);
    generator->UpdateParticles(ball.get(), 0.01, 4, offset);
    // The last respawn was index 3, so the only dead particle now lies before it and the search
    // has to go back to the start of the pool.
    generator->mPool[1]->mLife = 0.0f;
    EXPECT_EQ(generator->FirstUnusedParticle(), 1u);
    // The search itself records its result, even when it is called without a respawn.
    EXPECT_EQ(generator->mLastUsed, 1u);
}

TEST_F(KrGLParticleGeneratorTest, AgesLiveParticlesOnly) {
    auto generator = Generator(2, 1.0f);
    // Steps of 0.25 are exact in binary, so life can be compared with == below. This call both
    // respawns the particle and ages it, which leaves 0.75.
    generator->UpdateParticles(ball.get(), 0.25, 1, offset);
    KrGLParticle* particle = generator->mPool[0];
    for (int call = 2; call <= 4; ++call) {
        EXPECT_GT(particle->mLife, 0.0f) << "before call " << call;
        generator->UpdateParticles(ball.get(), 0.25, 0, offset);
    }
    // Life is lowered before it is tested, so the fourth call takes it to 0 and no longer moves or
    // fades the particle. Three calls faded it: 1 - 3 x 0.625 = -0.875.
    EXPECT_EQ(particle->mLife, 0.0f);
    // Dead: neither moved nor faded, while its life keeps falling. Alpha
    // went below 0 while it lived (1 - 2.5 x 0.75).
    const glm::vec3 position = particle->mPosition;
    const float alpha = particle->mColor.a;
    EXPECT_NEAR(alpha, -0.875f, 1e-5f);
    generator->UpdateParticles(ball.get(), 0.25, 0, offset);
    EXPECT_EQ(particle->mPosition, position);
    EXPECT_EQ(particle->mColor.a, alpha);
    EXPECT_EQ(particle->mLife, -0.25f);
    // Never respawned, it started at 0 and lost 0.25 in each of the five updates.
    EXPECT_EQ(generator->mPool[1]->mLife, -1.25f);
}

TEST_F(KrGLParticleGeneratorTest, AnEmptyPoolRespawnsAndDrawsNothing) {
    auto generator = Generator(0);
    // With no particles even index 0 does not exist, so the five requested respawns must be
    // skipped rather than fall back to particle 0.
    generator->UpdateParticles(ball.get(), 0.1, 5, offset);
    generator->Draw();
    EXPECT_EQ(gl().ReadAll().Count([](const Rgba& p) { return p.r != 0; }), 0);
}

TEST_F(KrGLParticleGeneratorTest, DrawsLiveParticlesAdditivelyAtTheirOffset) {
    gl().Clear(0.25f, 0.25f, 0.25f);
    glEnable(GL_BLEND);
    // A blend function that differs from both the additive and the usual one, to show that Draw
    // sets its own and then leaves the usual one, not the one it found.
    glBlendFunc(GL_ONE, GL_ZERO);
    auto generator = Generator(3);
    KrGLParticle* particle = generator->mPool[1];
    // Set by hand instead of by a respawn, so position and colour are exact; the particles on
    // either side stay dead.
    particle->mLife = 1.0f;
    particle->mPosition = glm::vec3(300, 310, -4.0f);
    particle->mColor = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    generator->Draw();

    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);

    // 0.25 + 0.5 with (GL_SRC_ALPHA, GL_ONE); the usual blend would give 0.5.
    const PixelRect picture = gl().ReadAll();
    // The threshold lies between the background, 0.25 x 255 = 64, and the lit particle, 0.75 x 255
    // = 191.
    const auto lit = [](const Rgba& p) { return p.r > 100; };
    // 4 x 2 pixels from (300, 310), edges included.
    EXPECT_EQ(picture.BoundsOf(lit), (Box{300, 310, 303, 311}));
    EXPECT_TRUE(picture.At(301, 310).Near({191, 191, 191, 255}, 2)) << picture.At(301, 310);
}

TEST_F(KrGLParticleGeneratorTest, UnknownShaderAndTextureDrawNothing) {
    KrGLParticleGenerator generator("generator", GLDrawing::UniqueName("no-shader").c_str(),
                                    GLDrawing::UniqueName("no-texture").c_str(), 2, 1.0f);
    EXPECT_EQ(generator.mShader, nullptr);
    // Without a texture there is no size to take over, so the particles are 0 wide.
    EXPECT_EQ(generator.mPool[0]->mWidth, 0);
    // Respawning needs neither shader nor texture and still runs; Draw then has to cope with live
    // particles and a null shader.
    generator.UpdateParticles(ball.get(), 0.1, 2, offset);
    generator.Draw();
    EXPECT_EQ(gl().ReadAll().Count([](const Rgba& p) { return p.r != 0; }), 0);
}
