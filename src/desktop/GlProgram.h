#pragma once
#include <GLES3/gl3.h>

#include <string>

// A linked GLSL ES 3.00 program and lookups of its uniforms.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(id); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
    GLuint Id() const { return id; }

  private:
    GLuint id = 0;
};

// A vertex array with its vertex and index buffers.
struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLenum mode = GL_TRIANGLES;
};

// The unit square (0,0)-(1,1) as two triangles of 2D corners in attribute 0, for painters that
// place it with uniforms.
void MakeUnitQuad(GLuint& vao, GLuint& vbo);

struct MeshData;
GlMesh UploadMesh(const MeshData& data, GLenum mode);
void ReleaseMesh(GlMesh& mesh);
