#include "engine/frontend/window.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/audio/audio_sink.h"
#include "engine/core/engine.h"
#include "engine/frontend/frame_drawer.h"
#include "engine/frontend/input_bridge.h"
#include "engine/frontend/mixer_audio.h"
#include "engine/frontend/png_writer.h"
#include "engine/frontend/sdl_input.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"

namespace eng::frontend {

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder / fmt::format("dairy-{}.png", stamp);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec) && n < 1000; ++n)
        path = folder / fmt::format("dairy-{}-{}.png", stamp, n);
    return path;
}

namespace {

// The display's libraries keep a few allocations for the life of the process; the leak checker of the debug
// build is not to report them as the game's.
struct IgnoreLibraryAllocations {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreLibraryAllocations() {
        __lsan_disable();
    }
    ~IgnoreLibraryAllocations() {
        __lsan_enable();
    }
#else
    IgnoreLibraryAllocations() {}
    ~IgnoreLibraryAllocations() {}
#endif
};

}  // namespace

struct GameWindow::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    bool vsync = false;
    MixerAudio audio;

    ~Impl() {
        IgnoreLibraryAllocations ignore;
        if (AudioSink::Current() == &audio) AudioSink::Install(nullptr);
        if (window) Device::SetUrlOpener({});
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        // SDL itself stays loaded until the process ends: unloading the display drivers would strand the
        // allocations they keep for the process's life, which the leak checker of the debug build reports.
    }

    // Picture size from the window; the screen setting follows it.
    void UpdateSize(InputBridge& bridge, SdlInput& input) {
        int w = 0, h = 0, ww = 0, wh = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
        SDL_GetWindowSize(window, &ww, &wh);
        Device::SetScreenSize(w, h);
        bridge.SetScreenHeight(h);
        input.SetPointerScale(ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f,
                              wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f);
    }

    void Present(const Framebuffer& picture) {
        if (picture.empty()) return;
        if (!texture || textureWidth != picture.width() || textureHeight != picture.height()) {
            IgnoreLibraryAllocations ignore;
            if (texture) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                        picture.width(), picture.height());
            textureWidth = picture.width();
            textureHeight = picture.height();
            if (!texture) {
                Log::Format(LogLevel::Error, "The window's picture could not be made: {}", SDL_GetError());
                return;
            }
        }
        SDL_UpdateTexture(texture, nullptr, picture.bytes(), picture.pitch());
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
};

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}
GameWindow::~GameWindow() = default;

bool GameWindow::Open(const WindowOptions& options) {
    IgnoreLibraryAllocations ignore;
    Impl& w = *impl_;
    w.options = options;
    // The game's own handlers for interrupts stay in place.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Format(LogLevel::Warning, "No window can be opened ({}); running without one", SDL_GetError());
        return false;
    }
    // A phone-shaped window that fits the desktop.
    int height = 800;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::clamp(static_cast<int>(usable.h * 0.9), 240, Device::kDefaultScreenHeight);
    int width = height * Device::kDefaultScreenWidth / Device::kDefaultScreenHeight;
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_RESIZABLE);
    if (!w.window) {
        Log::Format(LogLevel::Warning, "No window can be opened ({}); running without one", SDL_GetError());
        return false;
    }
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) {
        Log::Format(LogLevel::Warning, "The window cannot be drawn into ({}); running without one",
                    SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    w.vsync = SDL_GetRendererInfo(w.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Only a window is heard: headless runs never open a sound device.
    w.audio.Open();
    // Web links open in the desktop's browser while there is a window.
    Device::SetUrlOpener([](std::string_view url) {
        const std::string link(url);
        if (SDL_OpenURL(link.c_str()) != 0)
            Log::Format(LogLevel::Warning, "The link {} could not be opened: {}", link, SDL_GetError());
    });
    return true;
}

void GameWindow::Run(Engine& engine, const std::function<bool()>& stop) {
    Impl& w = *impl_;
    if (!w.window) return;
    if (w.audio.isOpen()) AudioSink::Install(&w.audio);
    FrameDrawer drawer(engine, true);
    InputBridge bridge(engine.Service<InputService>().state);
    SdlInput input(bridge);
    w.UpdateSize(bridge, input);

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    WindowState state;
    auto handle = [&](const SDL_Event& event) {
        WindowSignals signals;
        input.Handle(event, signals);
        ApplySignals(engine, signals, state);
        if (state.resized) {
            state.resized = false;
            w.UpdateSize(bridge, input);
        }
    };

    while (!state.quit && !engine.quitRequested() && !(stop && stop())) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        // A minimised game does not run; it waits for the window to come back.
        bool idle = state.paused && !engine.runInBackground();
        if (idle && SDL_WaitEventTimeout(&event, 100)) handle(event);
        while (SDL_PollEvent(&event)) handle(event);
        if (state.quit) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        last = now;
        if (state.paused && !engine.runInBackground()) continue;
        engine.Step(std::min(dt, kMaxFrameTime));
        w.Present(drawer.picture());
        if (state.screenshot) {
            state.screenshot = false;
            std::filesystem::path path = NextScreenshotPath(w.options.screenshotFolder);
            if (WritePng(drawer.picture(), path))
                Log::Format(LogLevel::Info, "Screenshot saved to {}", path.string());
        }
        // Without vsync, keep to 60 frames a second rather than spinning.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        if (!w.vsync && spent < kTargetFrameTime)
            SDL_Delay(static_cast<Uint32>((kTargetFrameTime - spent) * 1000.0));
    }
    engine.RaiseQuit();
    // The scene's sources outlive the window's run; what they do later is no longer heard.
    if (AudioSink::Current() == &w.audio) AudioSink::Install(nullptr);
}

}  // namespace eng::frontend
