#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/scene/Log.h"
#include "platform/window/SdlInput.h"

namespace pp {

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlInput input;
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

void AskFor(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// The size to open at. A shown window past the screen's edges has its corners out of reach; a
// hidden one (a screenshot) and the off-screen driver's made-up display keep the size asked for.
WindowSize OpeningSize(const WindowOptions& options, const std::string& driver) {
    const WindowSize want{options.width, options.height};
    if (options.hidden || driver == "offscreen") return want;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        Log::Warning("The display's usable area is unknown ({}): the window opens at {} x {}",
                     SDL_GetError(), want.width, want.height);
        return want;
    }
    const WindowSize fitted = FitInside(want, {usable.w, usable.h});
    if (fitted != want)
        Log::Info("A {} x {} window does not fit the display's usable {} x {}: it opens at {} x {}",
                  want.width, want.height, usable.w, usable.h, fitted.width, fitted.height);
    return fitted;
}

}  // namespace

WindowSize FitInside(WindowSize want, WindowSize room) {
    if (want.width <= 0 || want.height <= 0) return want;  // no shape to keep
    if (want.width <= room.width && want.height <= room.height) return want;
    // Compare the two scales as cross products: exact, and no overflow in 64 bits.
    const long long w = want.width, h = want.height;
    if (w * room.height > h * room.width)
        return {room.width, std::max(1, static_cast<int>(h * room.width / w))};
    return {std::max(1, static_cast<int>(w * room.height / h)), room.height};
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Touches arrive once, as touches; the copies SDL would make as mouse events are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The program handles SIGINT and SIGTERM itself (a clean stop at the end of a frame); SDL
    // would turn them into a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->sdl_ = std::make_unique<Sdl>();
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // With a named display that does not answer, SDL falls back to drawing off screen: a game
    // nobody can see. That only counts as a window when it was asked for by name.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((w->driver_ == "offscreen" || w->driver_ == "dummy") && (!asked || w->driver_ != asked)) {
        error = "no display answered (SDL would only draw off screen)";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    const WindowSize size = OpeningSize(options, w->driver_);
    const bool order[2] = {options.preferEs, !options.preferEs};
    for (bool es : order) {
        AskFor(es);
        SDL_Window* window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.width, size.height, flags);
        if (!window) {
            error = std::string("no window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("no GL context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        w->sdl_->window = window;
        w->sdl_->context = context;
        w->es_ = es;
        break;
    }
    if (!w->sdl_->context) return nullptr;
    error.clear();
    SDL_GL_MakeCurrent(w->sdl_->window, w->sdl_->context);
    // Some servers (a virtual X display) refuse a swap interval: the loop then paces itself.
    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    SDL_StopTextInput();  // SDL starts with text entry on; no field has focus yet
    w->UpdateSizes(true);
    return w;
}

Window::~Window() = default;

void Window::UpdateSizes(bool queueResize) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(sdl_->window, &ww, &wh);
    SDL_GL_GetDrawableSize(sdl_->window, &dw, &dh);
    sdl_->input.SetSizes(ww, wh, dw, dh);
    const bool changed = dw != drawableWidth_ || dh != drawableHeight_;
    drawableWidth_ = dw;
    drawableHeight_ = dh;
    if (queueResize && changed) {
        InputEvent e{InputEvent::Kind::Resize};
        e.width = dw;
        e.height = dh;
        Input::Queue(e);
    }
}

bool Window::PumpEvents() {
    // Text entry (and a phone's on-screen keyboard) only while a text field has focus.
    const bool wantText = Input::textInputActive();
    if (wantText != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wantText)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            UpdateSizes(true);
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (!sdl_->input.Handle(e)) open = false;
    }
    return open;
}

bool Window::MakeCurrent(std::string& error) {
    if (SDL_GL_MakeCurrent(sdl_->window, sdl_->context) == 0) return true;
    error = std::string("the GL context cannot be made current: ") + SDL_GetError();
    return false;
}

void Window::ReleaseCurrent() {
    SDL_GL_MakeCurrent(sdl_->window, nullptr);
}

void Window::Swap() {
    SDL_GL_SwapWindow(sdl_->window);
}

}  // namespace pp
