/*
 * Asks the driver for the graphics memory through three extensions in turn and returns the first
 * positive answer, converted to megabytes. `source` is written only along with such an answer.
 */
#include "platform/render/gl/GlDeviceMemory.h"

#include <epoxy/glx.h>

#include "platform/render/gl/GlApi.h"

namespace pp {
namespace {
// Values of the vendor extensions' enumerants (not in every GL header).
constexpr GLenum kDedicatedVidmemNvx = 0x9047;    // kilobytes
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;  // four values; the first is the free kilobytes
constexpr int kRendererVideoMemoryMesa = 0x8187;  // megabytes
}  // namespace

int QueryGraphicsMemoryMb(bool glx, std::string& source) {
    // Drains errors left by earlier calls; otherwise the checks below would blame them on these
    // queries.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(kDedicatedVidmemNvx, &kb);
        if (glGetError() == GL_NO_ERROR && kb > 0) {
            source = "GL_NVX_gpu_memory_info";
            // Kilobytes to megabytes: 8388608 becomes 8192.
            return kb / 1024;
        }
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        // The query writes four integers, so the array must hold them all. The first is the memory
        // free right now, so repeated calls can differ.
        GLint free[4] = {};
        glGetIntegerv(kTextureFreeMemoryAti, free);
        if (glGetError() == GL_NO_ERROR && free[0] > 0) {
            source = "GL_ATI_meminfo";
            return free[0] / 1024;
        }
    }
    // The GLX calls need a current GLX context, hence the flag and the display check.
    if (glx) {
        Display* display = glXGetCurrentDisplay();
        if (display &&
            epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer")) {
            unsigned int mb = 0;
            if (glXQueryCurrentRendererIntegerMESA(kRendererVideoMemoryMesa, &mb) && mb > 0) {
                source = "GLX_MESA_query_renderer";
                return static_cast<int>(mb);
            }
        }
    }
    return 0;
}

}  // namespace pp
