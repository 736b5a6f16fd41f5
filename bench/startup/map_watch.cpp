// Starts one program and measures, on the X server of $DISPLAY:
//   - the time from just before its exec to the MapNotify of its window with the given caption,
//     and the CPU time the program has used by then,
//   - the time from just before its exec to its first paint: the first time that window's
//     contents change after it was mapped (a DamageNotify of the X Damage extension),
//   - its resident memory (VmRSS) a settling time after that map,
//   - the CPU time (user + system, all threads) and the context switches it uses while left
//     idle for a given time after that.
// Prints one line "map_ms cpu_ms rss_kib idle_cpu_ms idle_switches paint_ms" and ends the
// program.
//
// How the map is seen: the watcher selects SubstructureNotify on the root window before the
// program starts, so every top-level window the program creates arrives as a CreateNotify;
// it then selects StructureNotify on that window, so the window's own MapNotify reaches us
// whether or not a window manager has reparented it into a frame. The event's arrival time
// is read from the monotonic clock (microsecond resolution); X events come through one local
// socket, so the delay between the server mapping the window and this process reading the
// event is well below a millisecond. Each created window also gets a damage object at once, so
// the first drawing into it is reported however soon it follows the map.
//
// Usage: dralvo-map-watch [--settle S] [--idle S] [--timeout S] CAPTION PROGRAM [ARGS...]

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Windows vanish between an event and our request about them; those errors are expected.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

std::string WindowName(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* bytes = nullptr;
  std::string name;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &remaining, &bytes) == Success &&
      bytes != nullptr) {
    if (type == utf8 && format == 8) name.assign(reinterpret_cast<const char*>(bytes), count);
    XFree(bytes);
  }
  if (name.empty()) {
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain != nullptr) {
      name = plain;
      XFree(plain);
    }
  }
  return name;
}

// One field line of /proc/PID/status ("VmRSS:", "voluntary_ctxt_switches:"), as a number.
long StatusField(const std::string& path, const std::string& field) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
  }
  return -1;
}

// User plus system CPU time of the whole process (all threads), in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; the fields after it start behind its closing ')'.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  // After ')': state is field 3 of stat; utime and stime are fields 14 and 15.
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index == 14) utime = std::atol(field.c_str());
    if (index == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

// CPU time run so far by every thread, in milliseconds, from the scheduler's nanosecond
// accounting (/proc/PID/task/TID/schedstat, first field): unlike the wall time it hardly
// moves when other programs load the machine.
double CpuMsSoFar(pid_t pid) {
  double total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    double nanoseconds = 0;
    if (in >> nanoseconds) total += nanoseconds / 1e6;
  }
  return total;
}

// Context switches of every thread: each is a wake-up, so an idle program should add none.
long ContextSwitches(pid_t pid) {
  long total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    const std::string status = (task.path() / "status").string();
    total += StatusField(status, "voluntary_ctxt_switches:") +
             StatusField(status, "nonvoluntary_ctxt_switches:");
  }
  return total;
}

struct Watch {
  int damageEvent = 0;  // the Damage extension's first event number
  std::map<Window, Clock::time_point> firstDamage;
};

// Takes one event that concerns the damage watch: a created window gets its damage object, a
// DamageNotify records the first change of its window.
void TrackDamage(Display* display, Watch& watch, const XEvent& event, Clock::time_point arrived) {
  if (event.type == CreateNotify) {
    XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
  } else if (event.type == watch.damageEvent + XDamageNotify) {
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    watch.firstDamage.emplace(damage.drawable, arrived);
    XDamageSubtract(display, damage.damage, None, None);
  }
}

// The next event, or none when the deadline passes first.
std::optional<XEvent> NextEvent(Display* display, Clock::time_point deadline) {
  const int fd = ConnectionNumber(display);
  while (XPending(display) == 0) {
    if (Clock::now() >= deadline) return std::nullopt;
    pollfd ready{fd, POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    poll(&ready, 1, static_cast<int>(std::max<long>(1, static_cast<long>(left.count()))));
  }
  XEvent event;
  XNextEvent(display, &event);
  return event;
}

struct Mapped {
  Window window;
  Clock::time_point at;
};

// Waits for the MapNotify of a window named caption; the window and the time it arrived, or
// none on timeout.
std::optional<Mapped> WaitForMap(Display* display, Watch& watch, const std::string& caption,
                                 Clock::time_point deadline) {
  while (const auto event = NextEvent(display, deadline)) {
    const auto arrived = Clock::now();
    TrackDamage(display, watch, *event, arrived);
    if (event->type == CreateNotify) {
      const Window window = event->xcreatewindow.window;
      XSelectInput(display, window, StructureNotifyMask);
      // The window may have been mapped before the selection took effect.
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, window, &attributes) &&
          attributes.map_state != IsUnmapped && WindowName(display, window) == caption) {
        return Mapped{window, Clock::now()};
      }
    } else if (event->type == MapNotify && WindowName(display, event->xmap.window) == caption) {
      return Mapped{event->xmap.window, arrived};
    }
  }
  return std::nullopt;
}

// Waits for the first change of window's contents; its time, or none on timeout.
std::optional<Clock::time_point> WaitForPaint(Display* display, Watch& watch, Window window,
                                              Clock::time_point deadline) {
  for (;;) {
    if (const auto found = watch.firstDamage.find(window); found != watch.firstDamage.end())
      return found->second;
    const auto event = NextEvent(display, deadline);
    if (!event) return std::nullopt;
    TrackDamage(display, watch, *event, Clock::now());
  }
}

}  // namespace

int main(int argc, char** argv) {
  double settle = 1.0;
  double idle = 5.0;
  double timeout = 30.0;
  int arg = 1;
  for (; arg + 1 < argc && std::strncmp(argv[arg], "--", 2) == 0; arg += 2) {
    const std::string option = argv[arg];
    const double value = std::atof(argv[arg + 1]);
    if (option == "--settle") {
      settle = value;
    } else if (option == "--idle") {
      idle = value;
    } else if (option == "--timeout") {
      timeout = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (argc - arg < 2) {
    std::fprintf(stderr,
                 "usage: %s [--settle S] [--idle S] [--timeout S] CAPTION PROGRAM [ARGS...]\n",
                 argv[0]);
    return 2;
  }
  const std::string caption = argv[arg];
  char** command = argv + arg + 1;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXError);
  Watch watch;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &watch.damageEvent, &damageError)) {
    std::fprintf(stderr, "the X server has no Damage extension\n");
    return 2;
  }
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return 2;
  }
  if (pid == 0) {
    execvp(command[0], command);
    std::perror(command[0]);
    _exit(127);
  }

  const auto deadline = started + std::chrono::duration<double>(timeout);
  const auto until = std::chrono::time_point_cast<Clock::duration>(deadline);
  const auto mapped = WaitForMap(display, watch, caption, until);
  int status = 0;
  if (!mapped) {
    std::fprintf(stderr, "no window named '%s' was mapped within %.0f s\n", caption.c_str(),
                 timeout);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return 1;
  }
  const double mapMs = std::chrono::duration<double, std::milli>(mapped->at - started).count();
  const double cpuToMapMs = CpuMsSoFar(pid);
  const auto painted = WaitForPaint(display, watch, mapped->window, until);
  const double paintMs =
      painted ? std::chrono::duration<double, std::milli>(*painted - started).count() : -1;

  std::this_thread::sleep_until(mapped->at + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(settle)));
  const long rssKib = StatusField("/proc/" + std::to_string(pid) + "/status", "VmRSS:");
  const long ticksBefore = CpuTicks(pid);
  const long switchesBefore = ContextSwitches(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(idle));
  const long ticksAfter = CpuTicks(pid);
  const long switchesAfter = ContextSwitches(pid);
  const double idleCpuMs = static_cast<double>(ticksAfter - ticksBefore) * 1000.0 /
                           static_cast<double>(sysconf(_SC_CLK_TCK));

  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  XCloseDisplay(display);

  std::printf("%.2f %.2f %ld %.0f %ld %.2f\n", mapMs, cpuToMapMs, rssKib, idleCpuMs,
              switchesAfter - switchesBefore, paintMs);
  return 0;
}
