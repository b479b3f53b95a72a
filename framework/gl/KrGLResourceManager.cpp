#include "framework/gl/KrGLResourceManager.h"

#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLTexture2D.h"
#include "framework/util/KrFileSystem.h"
#include "framework/util/KrImage.h"

#include <SOIL/SOIL.h>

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
bool UploadKrImage(KrGLTexture2D* texture, const char* path) {
    KrImage image(path);
    if (image.getBytes() == nullptr) {
        return false;
    }
    texture->mImageFormat = image.getPixelType() == 4 ? GL_RGBA : GL_RGB;
    texture->loadData(image.getWidth(), image.getHeight(), image.getBytes());
    return true;
}

bool UploadSoilImage(KrGLTexture2D* texture, const char* path) {
    const int channels = texture->mImageFormat == GL_RGBA ? SOIL_LOAD_RGBA : SOIL_LOAD_RGB;
    int width = 0;
    int height = 0;
    unsigned char* pixels = SOIL_load_image(path, &width, &height, nullptr, channels);
    if (pixels == nullptr) {
        return false;
    }
    texture->loadData(width, height, pixels);
    SOIL_free_image_data(pixels);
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

// The GL name of a new RGB texture holding an image SOIL decoded from
// memory, with mipmaps; 0 when SOIL decodes nothing. SOIL decodes and our
// texture uploads: SOIL's own GL upload asks for the extension string the
// way a core context refuses, and crashes on the null answer.
GLuint UploadSoilImageFromMemory(const unsigned char* bytes, int size) {
    if (bytes == nullptr || size <= 0) {
        return 0;
    }
    int width = 0;
    int height = 0;
    unsigned char* pixels =
        SOIL_load_image_from_memory(bytes, size, &width, &height, nullptr, SOIL_LOAD_RGB);
    if (pixels == nullptr) {
        return 0;
    }
    KrGLTexture2D upload;
    upload.loadData(width, height, pixels);
    SOIL_free_image_data(pixels);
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
    if (DecodeInto(texture, path)) {
        return texture;
    }
    std::cout << "error loading texture: " << path << std::endl;
    return nullptr;
}

bool KrGLResourceManager::DecodeInto(KrGLTexture2D* texture, const char* path) {
    return DecodedByKrImage(path) ? UploadKrImage(texture, path) : UploadSoilImage(texture, path);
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
        id = image.getImageType() == KrImage::JPEG_IMAGE ? UploadDecodedJpeg(image)
                                                         : UploadSoilImageFromMemory(bytes, size);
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
        }
    }
    for (const auto& [name, texture] : myTextures) {
        if (texture != nullptr) {
            glDeleteTextures(1, &texture->mID);
        }
    }
}
