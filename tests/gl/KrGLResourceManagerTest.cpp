// KrGLResourceManager: the shader, texture and object registries, the road
// from an image file to a texture (KrImage or the checked road), the update and
// load-from-memory operations, and Clear.
#include "framework/gl/KrGLResourceManager.h"

#include "GLDrawing.h"
#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLTexture2D.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/GLTest.h"
#include "tests/support/TestImages.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using TestImages::Bytes;
using TestImages::JpegKind;

namespace {

// Top row red, green, blue; bottom row white, black, grey.
const Bytes RGB_3X2 = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};

// JPEG is lossy, so pixels that went through it are compared within a tolerance. The size check
// comes first because the loop indexes both lists by the length of actual. ASSERT leaves this
// helper only: the calling test goes on after a failure.
void ExpectBytesNear(const Bytes& actual, const Bytes& expected, int tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "byte " << i;
    }
}

// The registries are reached through static functions and are not part of the fixture, while
// GoogleTest builds a new fixture, with its own folder member, for each test. Tests therefore keep
// apart by name: one that reused a name could be handed an entry that another test had registered.
class KrGLResourceManagerTest : public GLTest {
protected:
    // A test that needs the same entry again keeps the returned string in a local variable instead
    // of calling this a second time.
    std::string Name(const std::string& base) { return GLDrawing::UniqueName(base); }

    // Writes a TGA with three bytes per pixel and returns its path. The bytes count up from 5 in
    // steps of 10, so a swapped channel or a shifted pixel shows in the result.
    std::string Tga(const std::string& file, std::uint16_t width, std::uint16_t height) {
        TestImages::TgaHeader header;
        header.width = width;
        header.height = height;
        // The cast comes first so that the product is computed in size_t; two 16-bit sizes
        // multiplied as int could overflow.
        Bytes pixels(static_cast<size_t>(width) * height * 3);
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The cast wraps modulo 256: index 26 would give 265, stored as 9. The largest image
            // made here, 2 x 2, has 12 bytes and ends at 115, so its values stay distinct.
            pixels[i] = static_cast<unsigned char>(10 * i + 5);
        }
        return folder.Write(file, TestImages::Tga(header, pixels));
    }

    TempFolder folder;
};

} // namespace

// The two files differ in width, 2 against 3, so the width tells which image the texture holds.
// The returned pointer alone would not show whether the registered texture had been filled again.
TEST_F(KrGLResourceManagerTest, SecondLoadUnderANameDecodesNothing) {
    const std::string name = Name("block");
    const std::string first = Tga("first.tga", 2, 2);
    const std::string second = Tga("second.tga", 3, 1);
    KrGLTexture2D* texture = nullptr;
    {
        // The inner block ends this capture before the loop below starts its own, so each
        // comparison sees the output of one load only.
        CapturedOutput output;
        texture = KrGLResourceManager::LoadTexture(first.c_str(), false, name.c_str());
        EXPECT_EQ(output.Out(), "loading texture: " + first + "\n");
    }
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->mWidth, 2);
    EXPECT_EQ(KrGLResourceManager::GetTexture(name.c_str()), texture);

    // Another image under the same name, even a missing one: it is never read.
    for (const std::string& path : {second, folder.File("missing.png"), first}) {
        CapturedOutput output;
        EXPECT_EQ(KrGLResourceManager::LoadTexture(path.c_str(), true, name.c_str()), texture);
        // The loading line is printed even when the name is already taken. That no error line
        // follows, not even for the missing file, shows that the file was not opened.
        EXPECT_EQ(output.Out(), "loading texture: " + path + "\n");
    }
    EXPECT_EQ(texture->mWidth, 2);
    // The loads in the loop asked for alpha; the format still comes from the first load, which did
    // not.
    EXPECT_EQ(texture->mImageFormat, static_cast<GLenum>(GL_RGB));
}

// A null result from LoadTexture does not mean that the name is free. The entry is there with size
// 0 x 0, so code that uses GetTexture after a failed load gets a texture without an image, not
// null.
TEST_F(KrGLResourceManagerTest, MissingPngLeavesAnEmptyTextureRegistered) {
    const std::string name = Name("missing");
    const std::string path = folder.File("missing.png");
    CapturedOutput output;
    EXPECT_EQ(KrGLResourceManager::LoadTexture(path.c_str(), true, name.c_str()), nullptr);
    EXPECT_EQ(output.Out(), "loading texture: " + path + "\nerror loading texture: " + path + "\n");
    EXPECT_EQ(output.Err(), "texture " + path + " (looked for in " +
                                std::filesystem::current_path().string() +
                                "): No such file or directory\n");
    const KrGLTexture2D* empty = KrGLResourceManager::GetTexture(name.c_str());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->mWidth, 0);
    EXPECT_EQ(empty->mHeight, 0);
    // The alpha flag reached the texture although no image did: the format is set even when the
    // load fails.
    EXPECT_EQ(empty->mInternalFormat, static_cast<GLenum>(GL_RGBA));
}

TEST_F(KrGLResourceManagerTest, ExtensionsChooseTheDecoder) {
    // KrImage's JPEG reader reports broken data with libjpeg's message on
    // standard error; the checked road refuses it before any decoder. So
    // the messages tell which road had the file. Either way one line on
    // standard error names the file, the folder and the problem.
    struct Case {
        const char* file;
        bool byKrImage;
    };
    // A JPEG starts with the bytes FF D8, so 64 times 0x42 is refused at the very start of the
    // data.
    const Bytes garbage(64, 0x42);
    // The comparison of extensions minds the case: bad.jpg and bad.jpeg go to KrImage, bad.JPG
    // does not.
    for (const Case& c : {Case{"bad.jpg", true}, Case{"bad.jpeg", true}, Case{"bad.JPG", false},
                          Case{"bad.png", false}}) {
        SCOPED_TRACE(c.file);
        const std::string path = folder.Write(c.file, garbage);
        CapturedOutput output;
        EXPECT_EQ(KrGLResourceManager::LoadTexture(path.c_str(), false, Name(c.file).c_str()),
                  nullptr);
        // Comparing two booleans checks both directions: the libjpeg message must appear for
        // KrImage's files and must be absent for the others.
        EXPECT_EQ(output.Err().find("Not a JPEG file") != std::string::npos, c.byKrImage)
            << output.Err();
        EXPECT_NE(output.Err().find("texture " + path + " (looked for in "), std::string::npos)
            << output.Err();
        EXPECT_EQ(output.Out(),
                  "loading texture: " + path + "\nerror loading texture: " + path + "\n");
    }
    // A good JPEG under the upper-case extension loads by what its bytes are.
    const std::string upper =
        folder.Write("good.JPG", TestImages::Jpeg(3, 2, JpegKind::Rgb, RGB_3X2));
    const KrGLTexture2D* texture =
        KrGLResourceManager::LoadTexture(upper.c_str(), false, Name("good").c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->mWidth, 3);
    ExpectBytesNear(GLDrawing::TextureBytes(*texture, GL_RGB), RGB_3X2, 12);
}

// One file is loaded twice, under two names, because a second load under the first name would
// return the RGB texture. On this road the pixels are widened to match the request: 10, 20, 30
// becomes 10, 20, 30, 255.
TEST_F(KrGLResourceManagerTest, SoilDeliversTheChannelsTheFormatsAnnounce) {
    const std::string path = GLDrawing::WriteBmp(folder, "two.bmp", 2, 1, {10, 20, 30, 40, 50, 60});
    const KrGLTexture2D* opaque =
        KrGLResourceManager::LoadTexture(path.c_str(), false, Name("rgb").c_str());
    const KrGLTexture2D* alpha =
        KrGLResourceManager::LoadTexture(path.c_str(), true, Name("rgba").c_str());
    ASSERT_NE(opaque, nullptr);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(opaque->mImageFormat, static_cast<GLenum>(GL_RGB));
    EXPECT_EQ(alpha->mInternalFormat, static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(alpha->mImageFormat, static_cast<GLenum>(GL_RGBA));
    // The parentheses around the expected list are needed: the preprocessor does not treat braces
    // as grouping and would split the macro's arguments at the commas.
    EXPECT_EQ(GLDrawing::TextureBytes(*opaque, GL_RGB), (Bytes{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(GLDrawing::TextureBytes(*alpha, GL_RGBA), (Bytes{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST_F(KrGLResourceManagerTest, ContentNotNameChoosesTheDecoderAndHostileHeadersAreRefused) {
    // A 1 x 1 TGA saved as a PNG once crashed the program; it is a TGA,
    // loaded as one, in both channel layouts.
    TestImages::TgaHeader small;
    small.width = 1;
    small.height = 1;
    // TGA stores blue, green, red, so 30, 20, 10 in the file must come back as 10, 20, 30. This
    // road swaps the channels; KrImage's road for TGA files leaves them as stored.
    const std::string tgaAsPng = folder.Write("paddle.png", TestImages::Tga(small, {30, 20, 10}));
    for (bool alpha : {false, true}) {
        const KrGLTexture2D* texture =
            KrGLResourceManager::LoadTexture(tgaAsPng.c_str(), alpha, Name("tga-as-png").c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->mWidth, 1);
        EXPECT_EQ(GLDrawing::TextureBytes(*texture, alpha ? GL_RGBA : GL_RGB),
                  alpha ? (Bytes{10, 20, 30, 255}) : (Bytes{10, 20, 30}));
    }
    // Headers that claim more than any image may hold fail the way
    // undecodable files do, and say why, whatever the file is called.
    TestImages::TgaHeader huge;
    // 65535 x 65535 is 4,294,836,225 pixels, about 12.9 billion bytes at three bytes each, more
    // than 32 bits can count.
    huge.width = 65535;
    huge.height = 65535;
    for (const char* file : {"huge.png", "x.TGA"}) {
        SCOPED_TRACE(file);
        // Only the header is written, with no pixels after it. The expected message speaks of the
        // pixel count, so the refusal must come from the header and not from the data running out.
        const std::string path = folder.Write(file, TestImages::Tga(huge, {}));
        CapturedOutput output;
        EXPECT_EQ(KrGLResourceManager::LoadTexture(path.c_str(), true, Name(file).c_str()),
                  nullptr);
        EXPECT_EQ(output.Out(),
                  "loading texture: " + path + "\nerror loading texture: " + path + "\n");
        EXPECT_NE(output.Err().find("more pixels than an image may have"), std::string::npos)
            << output.Err();
    }
}

TEST_F(KrGLResourceManagerTest, KrImagePixelsUploadAsTheyAreWhateverTheAlphaFlag) {
    // Three bytes per pixel from a TGA: asked for alpha, the texture gets an
    // RGBA store, but GL reads the buffer as the RGB it is (never past it).
    const std::string path = Tga("alpha.tga", 2, 1);
    const KrGLTexture2D* texture =
        KrGLResourceManager::LoadTexture(path.c_str(), true, Name("tga").c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->mInternalFormat, static_cast<GLenum>(GL_RGBA));
    // The upload format has to describe the buffer, not the request. Two pixels of three bytes
    // make 6 bytes; read as RGBA, GL would take 8 and run 2 past the end.
    EXPECT_EQ(texture->mImageFormat, static_cast<GLenum>(GL_RGB));
    // The file's blue-green-red bytes, as stored, with an opaque alpha.
    EXPECT_EQ(GLDrawing::TextureBytes(*texture, GL_RGBA), (Bytes{5, 15, 25, 255, 35, 45, 55, 255}));
}

TEST_F(KrGLResourceManagerTest, FailedShaderLoadKeepsTheRegisteredOne) {
    const std::string name = Name("sprite");
    const std::string vertex = GLDrawing::ShaderPath("sprite.vs");
    const std::string fragment = GLDrawing::ShaderPath("sprite.frag");
    KrGLShader* old =
        KrGLResourceManager::LoadShader(vertex.c_str(), fragment.c_str(), name.c_str());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(KrGLResourceManager::GetShader(name.c_str()), old);

    const std::string broken =
        folder.Write("broken.frag", std::string("#version 330 core\nbroken\n"));
    {
        CapturedOutput output;
        EXPECT_EQ(KrGLResourceManager::LoadShader(vertex.c_str(), broken.c_str(), name.c_str()),
                  nullptr);
        // rfind with position 0 can match only at the start, so this tests for a prefix; the
        // driver's log that follows differs between systems.
        EXPECT_EQ(output.Out().rfind("shader error: ", 0), 0u);
    }
    EXPECT_EQ(KrGLResourceManager::GetShader(name.c_str()), old);

    // Two good files replace the entry; the old program stays valid.
    KrGLShader* replacement =
        KrGLResourceManager::LoadShader(vertex.c_str(), fragment.c_str(), name.c_str());
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, old);
    EXPECT_EQ(KrGLResourceManager::GetShader(name.c_str()), replacement);
    // Unlike UpdateTexture, which deletes the GL texture it replaces, a shader reload leaves the
    // old program alive, so code still holding the old pointer can go on drawing with it.
    EXPECT_TRUE(glIsProgram(old->mProgram));
    EXPECT_EQ(KrGLResourceManager::GetShader(Name("never").c_str()), nullptr);
}

TEST_F(KrGLResourceManagerTest, LoadShaderFromSourceRegistersOnSuccessOnly) {
    const std::string name = Name("source");
    const char* vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* fragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    KrGLShader* shader = KrGLResourceManager::LoadShaderFromSource(vertex, fragment, name.c_str());
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(KrGLResourceManager::GetShader(name.c_str()), shader);
    // An empty vertex source fails, and the failure neither removes nor replaces the shader
    // registered under the same name.
    EXPECT_EQ(KrGLResourceManager::LoadShaderFromSource("", fragment, name.c_str()), nullptr);
    EXPECT_EQ(KrGLResourceManager::GetShader(name.c_str()), shader);
}

TEST_F(KrGLResourceManagerTest, UpdateTextureReplacesOnlyItsOwnEntry) {
    const std::string path = Tga("update.tga", 2, 2);
    const std::string before = Name("b");
    const std::string middle = Name("m");
    const std::string after = Name("z");
    KrGLTexture2D* first = KrGLResourceManager::LoadTexture(path.c_str(), false, before.c_str());
    KrGLTexture2D* old = KrGLResourceManager::LoadTexture(path.c_str(), false, middle.c_str());
    KrGLTexture2D* last = KrGLResourceManager::LoadTexture(path.c_str(), false, after.c_str());
    // The number is copied before the update. Afterwards old is only compared as a pointer and not
    // followed, so the test does not depend on the old object outliving the call.
    const GLuint oldName = old->mID;

    const std::string replacementPath = Tga("replacement.tga", 3, 1);
    KrGLTexture2D* updated =
        KrGLResourceManager::UpdateTexture(replacementPath.c_str(), false, middle.c_str());
    ASSERT_NE(updated, nullptr);
    // The update yields another object, so callers that kept the earlier pointer have to take the
    // returned one or ask GetTexture again.
    EXPECT_NE(updated, old);
    EXPECT_EQ(updated->mWidth, 3);
    EXPECT_EQ(KrGLResourceManager::GetTexture(middle.c_str()), updated);
    EXPECT_FALSE(glIsTexture(oldName));
    // Starting from -1 keeps a query that wrote nothing from passing as "no texture bound".
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    // The neighbours in name order are untouched.
    EXPECT_EQ(KrGLResourceManager::GetTexture(before.c_str()), first);
    EXPECT_EQ(KrGLResourceManager::GetTexture(after.c_str()), last);
    EXPECT_TRUE(glIsTexture(first->mID));
    EXPECT_TRUE(glIsTexture(last->mID));
}

TEST_F(KrGLResourceManagerTest, LoadsJpegDataFromMemory) {
    const std::string name = Name("memory");
    const Bytes jpeg = TestImages::Jpeg(3, 2, JpegKind::Rgb, RGB_3X2);
    CapturedOutput output;
    KrGLTexture2D* texture = KrGLResourceManager::LoadTextureFromMemory(
        jpeg.data(), static_cast<int>(jpeg.size()), true, name.c_str());
    // The second number, 18, is 3 x 2 pixels times 3 bytes. Data that KrImage refuses prints 0 for
    // both the second and the third number.
    EXPECT_EQ(output.Out(), std::to_string(jpeg.size()) + "\n18\n3\n");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(KrGLResourceManager::GetTexture(name.c_str()), texture);
    // The registered wrapper adopted the uploaded name: its own fields show
    // the defaults, whatever was uploaded.
    EXPECT_EQ(texture->mWidth, 0);
    EXPECT_EQ(texture->mInternalFormat, static_cast<GLenum>(GL_RGB));
    // The pixels come back in full although mWidth is 0, so the size of an image loaded from
    // memory has to be asked of GL, not of the wrapper.
    ExpectBytesNear(GLDrawing::TextureBytes(*texture, GL_RGB), RGB_3X2, 12);

    // The update drops the old GL texture first.
    const GLuint oldName = texture->mID;
    KrGLTexture2D* updated = KrGLResourceManager::UpdateTextureFromMemory(
        jpeg.data(), static_cast<int>(jpeg.size()), false, name.c_str());
    ASSERT_NE(updated, nullptr);
    EXPECT_FALSE(glIsTexture(oldName));
    EXPECT_EQ(KrGLResourceManager::GetTexture(name.c_str()), updated);
}

TEST_F(KrGLResourceManagerTest, OtherDataInMemoryGoesToTheCheckedRoad) {
    // A BMP is no JPEG: KrImage refuses it, and SOIL decodes it as RGB.
    const std::string path =
        GLDrawing::WriteBmp(folder, "memory.bmp", 2, 1, {10, 20, 30, 40, 50, 60});
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. istreambuf_iterator reads raw bytes; a formatted read would skip those that
    // look like white space.
    const Bytes bmp((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string name = Name("bmp");
    CapturedOutput output;
    KrGLTexture2D* texture = KrGLResourceManager::LoadTextureFromMemory(
        bmp.data(), static_cast<int>(bmp.size()), false, name.c_str());
    EXPECT_EQ(output.Out(), "not jpeg\n" + std::to_string(bmp.size()) + "\n0\n0\n");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(GLDrawing::TextureBytes(*texture, GL_RGB), (Bytes{10, 20, 30, 40, 50, 60}));
}

TEST_F(KrGLResourceManagerTest, UndecodableMemoryRegistersNothing) {
    const std::string name = Name("noise");
    const Bytes noise(100, 0x5A);
    CapturedOutput output;
    EXPECT_EQ(KrGLResourceManager::LoadTextureFromMemory(noise.data(), 100, false, name.c_str()),
              nullptr);
    // A search, not an exact match, since other lines may be printed before the error.
    EXPECT_NE(output.Out().find("error LoadTextureFromMemory\n"), std::string::npos)
        << output.Out();
    // This differs from a failed load from a file, which leaves an empty texture under the name.
    EXPECT_EQ(KrGLResourceManager::GetTexture(name.c_str()), nullptr);
}

TEST_F(KrGLResourceManagerTest, FirstObjectOfANameKeepsIt) {
    const std::string name = Name("block");
    KrGL2DObject x(name.c_str(), 1, 1, glm::vec2(0), 0, glm::vec4(1), glm::vec2(0), glm::vec2(0));
    KrGL2DObject y(name.c_str(), 1, 1, glm::vec2(0), 0, glm::vec4(1), glm::vec2(0), glm::vec2(0));
    EXPECT_EQ(KrGLResourceManager::LoadObject(&x, name.c_str()), &x);
    // The second object is turned away without an error, so a caller has to use the returned
    // pointer, not the one passed in. The registry returns the very address it was given, which
    // means that the object must live as long as the entry is used.
    EXPECT_EQ(KrGLResourceManager::LoadObject(&y, name.c_str()), &x);
    EXPECT_EQ(KrGLResourceManager::GetObject(name.c_str()), &x);
    EXPECT_EQ(KrGLResourceManager::GetObject(Name("nobody").c_str()), nullptr);
}

TEST_F(KrGLResourceManagerTest, ClearDeletesEveryProgramAndTextureButKeepsTheEntries) {
    const std::string shaderName = Name("shader");
    const std::string textureName = Name("texture");
    KrGLShader* shader = GLDrawing::LoadShader("sprite", shaderName);
    KrGLTexture2D* texture = KrGLResourceManager::LoadTexture(Tga("clear.tga", 1, 1).c_str(), false,
                                                              textureName.c_str());
    ASSERT_NE(texture, nullptr);
    // Asked just before Clear, so that a null entry left behind by a failed lookup would be met
    // there.
    EXPECT_EQ(KrGLResourceManager::GetShader(Name("never").c_str()), nullptr);
    glUseProgram(0); // a program in use is deleted only once it is no longer used
    KrGLResourceManager::Clear();
    // The wrappers outlive Clear and keep their old numbers, which is why they can still be read
    // here. A pointer found in the registry after Clear is therefore no proof of a usable GL
    // object.
    EXPECT_FALSE(glIsProgram(shader->mProgram));
    EXPECT_FALSE(glIsTexture(texture->mID));
    EXPECT_EQ(KrGLResourceManager::GetShader(shaderName.c_str()), shader);
    EXPECT_EQ(KrGLResourceManager::GetTexture(textureName.c_str()), texture);
}
