/*
 * Runs ImGui's SDL and OpenGL backends as one unit with a single context. Create brings up the
 * context, then the SDL backend, then the GL backend, and the destructor takes them down in
 * reverse. In between, ProcessEvent feeds input while capturing is on, and Frame builds and draws
 * one ImGui frame.
 */
#include "platform/backend/sdl/ImGuiHost.h"

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Log.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace platform {

std::unique_ptr<ImGuiHost> ImGuiHost::Create(SdlWindow& window) {
  if (ImGui::GetCurrentContext() != nullptr) {
    Log::Warning("The debug console's window is not shown: an ImGui context is in use already.");
    return nullptr;
  }
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();
  const char* version = window.IsEs() ? "#version 300 es" : "#version 330 core";
  if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext())) {
    ImGui::DestroyContext();
    Log::Warning("The debug console's window is not shown: ImGui could not use the window.");
    return nullptr;
  }
  // Each failing step undoes the steps before it, so a null result leaves no context behind and a
  // later Create is not refused by the check at the top.
  if (!ImGui_ImplOpenGL3_Init(version)) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    Log::Warning("The debug console's window is not shown: ImGui could not use the GL context.");
    return nullptr;
  }
  return std::unique_ptr<ImGuiHost>(new ImGuiHost(window));
}

ImGuiHost::~ImGuiHost() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiHost::ProcessEvent(const SDL_Event& e) {
  if (!capturing_) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  // ImGui works out its capture flags when a frame starts, so the answer reflects the latest Frame
  // call.
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void ImGuiHost::Frame(const std::function<void()>& draw) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  draw();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace platform
