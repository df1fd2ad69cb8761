/*
 * Formats printf-style messages and routes each to one destination: the trace, a replaceable sink
 * or a default output. The sinks are process-wide; an empty one means "not set", which is how
 * tracing is switched off. Trace lines get their time stamp from the director.
 */
#include "engine/Log.h"

#include <SDL_log.h>

#include <cstdarg>
#include <cstdio>

#include "engine/Director.h"

namespace engine {

namespace {

// Held inside a function so that it is constructed on first use, even if that happens during
// static initialisation.
TraceSink& traceSink() {
    static TraceSink sink;
    return sink;
}

LogSink& logSink() {
    static LogSink sink;
    return sink;
}

LogSink& warnSink() {
    static LogSink sink;
    return sink;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // real pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    // One extra byte for the terminating zero, which the resize cuts off again: "abc" measures 3,
    // is written into 4 and returned as 3.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

// Callers must check that a trace sink is set, since calling an empty std::function throws.
void emitTrace(const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", Director::getInstance()->getTime());
    traceSink()(stamp + text);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    if (traceSink()) {
        emitTrace("log " + text);
    } else if (logSink()) {
        logSink()(text);
    } else {
        SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
    }
}

void debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
}

void setVerbose(bool verbose) {
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, verbose ? SDL_LOG_PRIORITY_DEBUG : SDL_LOG_PRIORITY_INFO);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    if (warnSink())
        warnSink()(text);
    else
        std::fprintf(stderr, "warning: %s\n", text.c_str());
}

void setTraceSink(TraceSink sink) {
    traceSink() = std::move(sink);
}

bool traceEnabled() {
    return static_cast<bool>(traceSink());
}

void trace(const char* format, ...) {
    // Checked before formatting, so a trace call costs little while tracing is off.
    if (!traceSink()) return;
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emitTrace(text);
}

void setLogSink(LogSink sink) {
    logSink() = std::move(sink);
}

void setWarnSink(LogSink sink) {
    warnSink() = std::move(sink);
}

}  // namespace engine
