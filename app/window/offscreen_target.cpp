// Offscreen framebuffer.
#include "app/window/offscreen_target.h"

namespace app {

// Builds, binds and frees a framebuffer backed by two renderbuffers. Create starts by releasing
// the previous target, so it can be called again to change size, and a failed call leaves the
// object empty. The object names double as state: zero means nothing is held.
bool OffscreenTarget::Create(int widthPx, int heightPx) {
  Release();
  if (widthPx <= 0 || heightPx <= 0) return false;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, widthPx, heightPx);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, widthPx, heightPx);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Completeness is read while fbo_ is still bound; afterwards drawing goes back to the default
  // framebuffer on success and failure alike.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  width_ = widthPx;
  height_ = heightPx;
  return true;
}

void OffscreenTarget::Release() noexcept {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Release, such as the destructor's, do nothing.
  fbo_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

// Without a successful Create, fbo_ is 0 and this selects the default framebuffer.
void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void OffscreenTarget::Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void OffscreenTarget::BindRead() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_); }

void OffscreenTarget::BindDraw() const { glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_); }

}  // namespace app
