#pragma once
// Debug log, warnings and the trace of what the game does.
#include <functional>
#include <string>

namespace engine {

// printf-style debug line of the game. Goes to the trace as "log TEXT" when
// a trace is on; otherwise to the log sink if one is set, else to SDL's log
// at debug priority (hidden unless setVerbose, as on a phone's system log).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A debug line of the host (a host method it cannot carry out here, say):
// SDL's log at debug priority, never the trace or the log sink, which hold
// what the game itself does.
void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows the debug lines (SDL's application category at debug priority) or
// hides them again (SDL's default for the category: information and up).
void setVerbose(bool verbose);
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
