// Shader compilation with readable errors.
#include "app/gfx/shader.h"

#include <utility>
#include <vector>

namespace app {

namespace {

// Asks for the log's length first, then reads it into a buffer of that size. Programs and shaders
// have separate GL queries, so isProgram must match the kind of object.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length counts the terminating null, so 1 means an empty log.
  if (length <= 1) return "(no log)";
  std::vector<char> log(static_cast<size_t>(length));
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

// Returns a shader the caller must delete, or 0 after deleting the failed one. The log is read
// before the delete, as it goes with the object.
GLuint Compile(GLenum stage, const char* source, const std::string& name, std::string* error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error)
      *error = "shader '" + name + "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage does not compile: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

// Taking the id and leaving 0 behind keeps the moved-from object's destructor from deleting the
// program now owned here.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)), name_(std::move(other.name_)), uniforms_(std::move(other.uniforms_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    Release();
    program_ = std::exchange(other.program_, 0);
    name_ = std::move(other.name_);
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          std::string* error) {
  // The old program goes first, so a failed rebuild leaves the object empty rather than running
  // the previous shaders.
  Release();
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader still attached is only marked for deletion, and GL frees it along with the program.
  // Deleting both here covers the success and the link failure paths alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) *error = "shader '" + name + "' does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  name_ = name;
  return true;
}

void ShaderProgram::Release() noexcept {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  // Locations belong to one linked program, so the cache must not outlive it.
  uniforms_.clear();
}

void ShaderProgram::Use() const { glUseProgram(program_); }

GLint ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint location = program_ ? glGetUniformLocation(program_, name) : -1;
  // A result of -1 is cached as well, so a missing uniform asks the driver once per build. Lookups
  // made while the program is empty also store -1, and the Release at the start of Build drops
  // them.
  uniforms_.emplace(name, location);
  return location;
}

// glUniform calls write to the program in use, while the location comes from this one, so call
// Use() before any Set.
void ShaderProgram::Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
void ShaderProgram::Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
void ShaderProgram::Set(const char* name, const platform::Vec2& v) { glUniform2f(Uniform(name), v.x, v.y); }
void ShaderProgram::Set(const char* name, const platform::Vec3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* name, const platform::Color& c) { glUniform4f(Uniform(name), c.r, c.g, c.b, c.a); }
void ShaderProgram::Set(const char* name, const platform::Mat4& m) {
  // GL_FALSE means no transpose: GL reads the 16 floats as four columns in a row.
  glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.Data());
}
void ShaderProgram::SetMat3(const char* name, const platform::Mat4& m) {
  // Keeps the first three entries of the first three groups, packed as three columns of three. The
  // fourth group, which holds the translation in the layout GL reads, is dropped.
  const float m3[9] = {m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0], m.m[1][1], m.m[1][2], m.m[2][0], m.m[2][1], m.m[2][2]};
  glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, m3);
}

}  // namespace app
