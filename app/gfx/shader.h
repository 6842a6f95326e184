#pragma once
// A linked GLSL ES 3.00 program ("#version 300 es") with a cache of uniform locations. Build errors come
// back as one message naming the program and stage, with the driver's log. Needs a current GL context;
// destroy it before the context goes.
#include <string>
#include <unordered_map>

#include "app/gfx/gl.h"
#include "platform/core/color.h"
#include "platform/core/mat4.h"
#include "platform/core/vec.h"

namespace app {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;

  // Compiles both stages and links them; on failure the program stays empty and `error` says why.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string* error);
  void Release() noexcept;
  [[nodiscard]] bool Valid() const noexcept { return program_ != 0; }
  [[nodiscard]] GLuint Id() const noexcept { return program_; }
  void Use() const;

  // Location of a uniform, -1 when the program has none of that name (setting -1 is a no-op in GL).
  [[nodiscard]] GLint Uniform(const char* name);
  void Set(const char* name, float v);
  void Set(const char* name, int v);
  void Set(const char* name, const platform::Vec2& v);
  void Set(const char* name, const platform::Vec3& v);
  void Set(const char* name, const platform::Color& v);   // as vec4
  void Set(const char* name, const platform::Mat4& m);    // as mat4
  void SetMat3(const char* name, const platform::Mat4& m);  // upper 3x3 as mat3

 private:
  GLuint program_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace app
