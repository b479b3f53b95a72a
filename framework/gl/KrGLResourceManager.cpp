#include "framework/gl/KrGLResourceManager.h"

#include "framework/gl/KrGLBindings.h"
#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLTexture2D.h"
#include "framework/util/KrAssetReport.h"
#include "framework/util/KrCheckedImage.h"
#include "framework/util/KrFileSystem.h"
#include "framework/util/KrImage.h"

#include <cstddef>
#include <iostream>
#include <memory>

// Built in this order before the program's entry point runs, destroyed in
// the reverse order after it returns.
std::map<std::string, KrGLShader*> KrGLResourceManager::myShaders;
std::map<std::string, KrGLTexture2D*> KrGLResourceManager::myTextures;
std::map<std::string, KrGLObject*> KrGLResourceManager::mObjects;

namespace {

template <typename T> T* Find(const std::map<std::string, T*>& registry, const char* name) {
    const auto entry = registry.find(name);
    return entry == registry.end() ? nullptr : entry->second;
}

bool DecodedByKrImage(const char* path) {
    std::unique_ptr<std::string> extension(KrFileSystem::GetFileExtension(path));
    return *extension == "tga" || *extension == "jpg" || *extension == "jpeg";
}

// Uploads an image KrImage decoded. The image format describes the buffer,
// so it follows the decoded bytes per pixel, whatever the alpha flag chose:
// GL then reads exactly the bytes the buffer holds.
bool UploadKrImage(KrGLTexture2D* texture, const char* path, std::string& problem) {
    KrImage image(path);
    if (image.getBytes() == nullptr) {
        problem = KrAssetReport::WhyUnreadable(path, KrImage::MAX_FILE_BYTES);
        if (problem.empty()) {
            problem = "the file is no image the TGA or JPEG reader decodes";
        }
        return false;
    }
    texture->mImageFormat = image.getPixelType() == 4 ? GL_RGBA : GL_RGB;
    texture->loadData(image.getWidth(), image.getHeight(), image.getBytes());
    return true;
}

// Uploads an image of any other format, checked before it is decoded (see
// KrCheckedImage), in the channel count the texture's formats announce.
bool UploadCheckedImage(KrGLTexture2D* texture, const char* path, std::string& problem) {
    KrCheckedImage image(path, texture->mImageFormat == GL_RGBA ? 4 : 3);
    if (image.getBytes() == nullptr) {
        problem = image.getRefusal();
        return false;
    }
    texture->loadData(image.getWidth(), image.getHeight(), image.getBytes());
    return true;
}

// The GL name of a new texture holding a JPEG image KrImage decoded from memory.
GLuint UploadDecodedJpeg(KrImage& image) {
    KrGLTexture2D upload;
    if (image.getPixelType() == 3 || image.getPixelType() == 4) {
        upload.mInternalFormat = upload.mImageFormat = image.getPixelType() == 4 ? GL_RGBA : GL_RGB;
    }
    upload.loadData(image.getWidth(), image.getHeight(), image.getBytes());
    const GLuint id = upload.mID;
    upload.mID = 0; // the registered texture takes the GL name over
    return id;
}

// The GL name of a new RGB texture holding an image of another format than
// JPEG decoded from memory, checked first (see KrCheckedImage), with
// mipmaps; 0 when nothing decodes. The texture is uploaded here, not by
// SOIL: SOIL's own GL upload asks for the extension string the way a core
// context refuses, and crashes on the null answer.
GLuint UploadCheckedImageFromMemory(const unsigned char* bytes, int size) {
    if (bytes == nullptr || size <= 0) {
        return 0;
    }
    KrCheckedImage image(bytes, static_cast<std::size_t>(size), 3);
    if (image.getBytes() == nullptr) {
        return 0;
    }
    KrGLTexture2D upload;
    upload.loadData(image.getWidth(), image.getHeight(), image.getBytes());
    const GLuint id = upload.mID;
    upload.mID = 0;
    return id;
}

// Registers a freshly compiled shader under name; one that did not build is
// deleted and null is given instead.
KrGLShader* KeepShaderIfBuilt(KrGLShader* shader, const char* name) {
    if (shader->mProgram == KrGLShader::NO_PROGRAM) {
        delete shader;
        return nullptr;
    }
    KrGLResourceManager::myShaders[name] = shader;
    return shader;
}

} // namespace

KrGLShader* KrGLResourceManager::LoadShader(const char* vertexPath, const char* fragmentPath,
                                            const char* name) {
    auto* shader = new KrGLShader();
    shader->Compile(vertexPath, fragmentPath);
    return KeepShaderIfBuilt(shader, name);
}

KrGLShader* KrGLResourceManager::LoadShaderFromSource(const char* vertexText,
                                                      const char* fragmentText, const char* name) {
    auto* shader = new KrGLShader();
    shader->CompileFromSource(vertexText, fragmentText);
    return KeepShaderIfBuilt(shader, name);
}

KrGLShader* KrGLResourceManager::GetShader(const char* name) {
    return Find(myShaders, name);
}

KrGLTexture2D* KrGLResourceManager::LoadTexture(const char* path, bool alpha, const char* name) {
    std::cout << "loading texture: " << path << std::endl;
    if (KrGLTexture2D* loaded = GetTexture(name)) {
        return loaded;
    }
    auto* texture = new KrGLTexture2D();
    myTextures[name] = texture;
    if (alpha) {
        texture->mInternalFormat = GL_RGBA;
        texture->mImageFormat = GL_RGBA;
    }
    std::string problem;
    if (DecodeInto(texture, path, problem)) {
        return texture;
    }
    std::cout << "error loading texture: " << path << std::endl;
    KrAssetReport::Problem("texture", path, problem);
    return nullptr;
}

bool KrGLResourceManager::DecodeInto(KrGLTexture2D* texture, const char* path,
                                     std::string& problem) {
    return DecodedByKrImage(path) ? UploadKrImage(texture, path, problem)
                                  : UploadCheckedImage(texture, path, problem);
}

KrGLTexture2D* KrGLResourceManager::UpdateTexture(const char* path, bool alpha, const char* name) {
    DropTexture(name);
    return LoadTexture(path, alpha, name);
}

void KrGLResourceManager::DropTexture(const char* name) {
    const auto entry = myTextures.find(name);
    if (entry == myTextures.end() || entry->second == nullptr) {
        return;
    }
    entry->second->Bind();
    glDeleteTextures(1, &entry->second->mID); // also leaves no texture bound
    KrGLBindings::TextureDeleted(entry->second->mID);
    myTextures.erase(entry);
}

KrGLTexture2D* KrGLResourceManager::LoadTextureFromMemory(const unsigned char* bytes, int size,
                                                          bool /*alpha*/, const char* name) {
    GLuint id = 0;
    {
        KrImage image(bytes, size);
        std::cout << size << std::endl
                  << image.getNumberBytes() << std::endl
                  << image.getPixelType() << std::endl;
        id = image.getImageType() == KrImage::JPEG_IMAGE
                 ? UploadDecodedJpeg(image)
                 : UploadCheckedImageFromMemory(bytes, size);
    }
    if (id == 0) {
        std::cout << "error LoadTextureFromMemory" << std::endl;
        return nullptr;
    }
    auto* texture = new KrGLTexture2D(id);
    myTextures[name] = texture;
    return texture;
}

KrGLTexture2D* KrGLResourceManager::UpdateTextureFromMemory(const unsigned char* bytes, int size,
                                                            bool alpha, const char* name) {
    DropTexture(name);
    return LoadTextureFromMemory(bytes, size, alpha, name);
}

KrGLTexture2D* KrGLResourceManager::GetTexture(const char* name) {
    return Find(myTextures, name);
}

KrGLObject* KrGLResourceManager::LoadObject(KrGLObject* object, const char* name) {
    if (KrGLObject* registered = GetObject(name)) {
        return registered;
    }
    mObjects[name] = object;
    return object;
}

KrGLObject* KrGLResourceManager::GetObject(const char* name) {
    return Find(mObjects, name);
}

void KrGLResourceManager::Clear() {
    for (const auto& [name, shader] : myShaders) {
        if (shader != nullptr) {
            glDeleteProgram(shader->mProgram);
            KrGLBindings::ProgramDeleted(shader->mProgram);
        }
    }
    for (const auto& [name, texture] : myTextures) {
        if (texture != nullptr) {
            glDeleteTextures(1, &texture->mID);
            KrGLBindings::TextureDeleted(texture->mID);
        }
    }
}
