#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context (GL ES 3.0 where desktop GL
// is not offered), its events fed to the input queue, and the swap. No SDL type shows here, so
// the program's driver stays free of library headers.

#include <memory>
#include <string>

namespace pp {

struct WindowOptions {
    int width = 540, height = 960;  // portrait, in points
    std::string title = "Pose Pass";
    bool hidden = false;  // tests and screenshots need no visible window
    bool vsync = true;
    bool preferEs = false;  // try GL ES 3.0 before desktop GL (tests of the phone path)
};

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// `want` shrunk to fit inside `room`, keeping its shape (a portrait game stays portrait); as it
// is when it fits.
WindowSize FitInside(WindowSize want, WindowSize room);

class Window {
  public:
    // Whether a window could open here: a display (X11 or Wayland) is named, or SDL is told to
    // render off screen.
    static bool DisplayNamed();
    // nullptr with `error` set when SDL video, the window or every GL context fails. A shown
    // window larger than the display's usable area opens fitted to it (said in the log).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events (queues input, a Resize on size changes). False once the player
    // closed the window.
    bool PumpEvents();
    void Swap();
    // The GL context is current on one thread at a time: the thread that opened the window
    // until it releases it, then whichever thread makes it current (false with `error` set
    // when the driver refuses).
    bool MakeCurrent(std::string& error);
    void ReleaseCurrent();

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    bool es() const { return es_; }        // the context is GL ES
    bool vsync() const { return vsync_; }  // the swap waits for the display
    const std::string& driver() const { return driver_; }

  private:
    Window() = default;
    void UpdateSizes(bool queueResize);
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool es_ = false, vsync_ = false;
    std::string driver_;
};

}  // namespace pp
