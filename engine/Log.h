#pragma once
// Debug log, warnings and the trace of what the game does.
#include <functional>
#include <string>

namespace engine {

// printf-style debug line. Goes to the trace as "log TEXT" when a trace is
// on, to stderr otherwise.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One warning line on stderr ("warning: ...").
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The trace: one event a line, prefixed by the virtual time ("12.350 ").
// Off unless a sink is set.
using TraceSink = std::function<void(const std::string& line)>;
void setTraceSink(TraceSink sink);
bool traceEnabled();
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where debug lines go when no trace is on (tests capture them here).
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);
// Where warnings go instead of stderr, without the "warning: " (a test that
// counts them, a fuzz target that would drown in them).
void setWarnSink(LogSink sink);

}  // namespace engine
