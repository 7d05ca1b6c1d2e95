// The measured program as a process: started with its output thrown away, stopped, and its CPU
// time and memory read from /proc.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

pid_t Spawn(const std::vector<std::string>& args);
void RunAndWait(const std::vector<std::string>& args);
// SIGTERM, then SIGKILL after 3 s.
void Stop(pid_t pid);
// User and system time of the whole process, in clock ticks.
long CpuTicks(pid_t pid);
// The share of a core that ticks of CPU time over that many seconds are, in percent.
double CpuPercent(long ticks, double seconds);
// A number field of /proc/PID/status, such as VmHWM (in KB) or Threads; -1 when absent.
long StatusField(pid_t pid, const std::string& name);
