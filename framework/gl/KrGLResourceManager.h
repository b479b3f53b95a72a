// The process-wide registry of shader programs, textures and scene objects
// by name, and the one road from an image file to a texture.
//
// Names are byte strings compared byte by byte. A name that maps to nothing
// counts as not registered: look-ups of it give null.
//
// Ownership: shaders and textures are created here and, once registered,
// live until the process ends; Clear and the update operations delete their
// GL objects but keep the instances, so pointers held elsewhere stay valid
// (and refer to GL objects that are gone). The object registry holds
// pointers it does not own and is not told when an object goes: use a
// GetObject result only while that object lives.
//
// Rule of use: every operation that touches GL needs the window's OpenGL
// context current.
#pragma once

#include <map>
#include <string>

class KrGLObject;
class KrGLShader;
class KrGLTexture2D;

class KrGLResourceManager {
public:
    KrGLResourceManager() = delete;

    // Compiles and links a new shader and registers it under name, replacing
    // (not destroying) what the name held. Null when compiling or linking
    // failed; the registry is then untouched.
    static KrGLShader* LoadShader(const char* vertexPath, const char* fragmentPath,
                                  const char* name);
    static KrGLShader* LoadShaderFromSource(const char* vertexText, const char* fragmentText,
                                            const char* name);
    static KrGLShader* GetShader(const char* name);

    // Prints "loading texture: " and the path on every call. A name that
    // holds a texture returns it and decodes nothing. Otherwise a new texture
    // is registered under name at once (RGBA formats when alpha is true),
    // then the image decoded and uploaded: TGA, JPG and JPEG files (the
    // extension compared case-sensitively) through KrImage, every other file
    // through KrCheckedImage (checked first, then decoded by the format its
    // bytes announce) with 4 channels for alpha and 3 otherwise. When
    // decoding fails it prints "error loading texture: " and the path, and
    // on standard error why (KrAssetReport), and returns null; the empty
    // texture stays registered.
    static KrGLTexture2D* LoadTexture(const char* path, bool alpha, const char* name);

    // Deletes the GL texture of what the name holds, drops that one entry,
    // then LoadTexture.
    static KrGLTexture2D* UpdateTexture(const char* path, bool alpha, const char* name);

    // Decodes encoded bytes held in memory (JPEG through KrImage, anything
    // else through KrCheckedImage as RGB) into a new texture registered under name,
    // replacing (not destroying) what the name held. Prints the byte count,
    // the decoded byte count and bytes per pixel, one per line. Null after
    // "error LoadTextureFromMemory" when nothing decodes. alpha is not used:
    // the formats follow the decoded pixels.
    static KrGLTexture2D* LoadTextureFromMemory(const unsigned char* bytes, int size, bool alpha,
                                                const char* name);
    static KrGLTexture2D* UpdateTextureFromMemory(const unsigned char* bytes, int size, bool alpha,
                                                  const char* name);
    static KrGLTexture2D* GetTexture(const char* name);

    // Registers the object unless the name holds one already; returns the
    // object registered under the name afterwards.
    static KrGLObject* LoadObject(KrGLObject* object, const char* name);
    static KrGLObject* GetObject(const char* name);

    // Deletes the GL program of every registered shader and the GL texture of
    // every registered texture; entries and instances stay.
    static void Clear();

    static std::map<std::string, KrGLShader*> myShaders;
    static std::map<std::string, KrGLTexture2D*> myTextures;
    static std::map<std::string, KrGLObject*> mObjects;

private:
    static bool DecodeInto(KrGLTexture2D* texture, const char* path, std::string& problem);
    static void DropTexture(const char* name);
};
