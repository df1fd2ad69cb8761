/*
 * Keeps an unowned pointer to the application constructed last.
 */
#include "engine/Application.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    g_application = this;
}

// Destroying an older object leaves a newer one registered.
Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

}  // namespace engine
