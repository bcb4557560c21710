/*
 * Forks one process per job and gathers a line of text from each through its own pipe. Run keeps
 * the running list topped up, polls the read ends and appends what arrives; end of file, a read
 * error or the time limit hands the worker to Finish, which reaps it and turns its exit status and
 * text into an Answer. The child goes through WorkerMain and never returns to Run's loop.
 */
#include "app/WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The parent's record of one child. It owns the pid until waitpid and the pipe's read end until
// Finish closes it.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::size_t index = 0;
  Clock::time_point started;
  std::string answer;
  bool killedForTime = false;
};

// The worker's side: play, write the record, leave without running the
// parent's exit handlers or flushing its buffers.
[[noreturn]] void WorkerMain(int fd, std::size_t index, const WorkerPool::JobFn& job) {
  // Exit status 0 means the whole line was written, 3 that something was thrown, 4 that the pipe
  // write failed.
  int status = 0;
  try {
    std::string line = job(index);
    // The newline marks a complete answer; Finish takes text without it as cut short.
    line += '\n';
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
      // A pipe may accept only part of the line, so the loop moves on by what was taken and
      // repeats a write broken off by a signal.
      const ssize_t n = ::write(fd, p, left);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        status = 4;
        break;
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  } catch (...) {
    status = 3;
  }
  ::close(fd);
  ::_exit(status);
}

WorkerPool::Answer Finish(Worker& w, double wallLimitSeconds) {
  int status = 0;
  // Waiting reaps the child, so no zombie stays behind; a signal to the parent only restarts the
  // wait.
  while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
  }
  ::close(w.fd);
  WorkerPool::Answer answer;
  // Tested before the status, which would otherwise report our own SIGKILL as a plain signal. The
  // limit is cut to whole seconds: 2.5 reads as "2 s".
  if (w.killedForTime) {
    answer.crashReason = "no answer in " + std::to_string(static_cast<long>(wallLimitSeconds)) + " s";
    return answer;
  }
  // A clean exit alone is not enough: the text must also end in the newline. A job that returns an
  // empty string still passes, with an empty line as its answer.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !w.answer.empty() && w.answer.back() == '\n') {
    answer.isAnswered = true;
    answer.line = w.answer.substr(0, w.answer.size() - 1);
    return answer;
  }
  if (WIFSIGNALED(status)) {
    answer.crashReason = "signal " + std::to_string(WTERMSIG(status));
  } else {
    // This can also read "exit status 0", when a child left cleanly but without a full line.
    answer.crashReason = "exit status " + std::to_string(WEXITSTATUS(status));
  }
  return answer;
}

}  // namespace

std::vector<WorkerPool::Answer> WorkerPool::Run(std::size_t count, const JobFn& job,
                                                const ProgressFn& progress) const {
  std::vector<Answer> results(count);
  std::vector<Worker> running;
  running.reserve(static_cast<std::size_t>(jobs_));
  // `next` is the first job not yet started and `done` the number finished, so next - done workers
  // are running.
  std::size_t next = 0;
  std::size_t done = 0;
  const auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wallLimitSeconds_));

  while (done < count) {
    while (next < count && running.size() < static_cast<std::size_t>(jobs_)) {
      int fds[2];
      if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("balance: cannot make a pipe: ") + std::strerror(errno));
      }
      const pid_t pid = ::fork();
      if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error(std::string("balance: cannot start a worker: ") + std::strerror(errno));
      }
      if (pid == 0) {
        ::close(fds[0]);
        WorkerMain(fds[1], next, job);
      }
      ::close(fds[1]);
      // The parent's write end is closed by now. While it stayed open, the read end would never
      // report end of file, and workers forked later would inherit a copy of it.
      running.push_back(Worker{pid, fds[0], next, Clock::now(), {}, false});
      ++next;
    }

    // Rebuilt on each pass so that polls[i] belongs to running[i].
    std::vector<pollfd> polls;
    polls.reserve(running.size());
    for (const Worker& w : running) {
      polls.push_back(pollfd{w.fd, POLLIN, 0});
    }
    // Wake at least every 100 ms to look at the clocks.
    if (::poll(polls.data(), polls.size(), 100) < 0 && errno != EINTR) {
      throw std::runtime_error(std::string("balance: poll failed: ") + std::strerror(errno));
    }
    const auto now = Clock::now();
    // Goes backwards because erasing entry i shifts only the entries after it, which have been
    // handled; the indices still to come keep matching polls.
    for (std::size_t i = running.size(); i-- > 0;) {
      Worker& w = running[i];
      bool ended = false;
      if ((polls[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        char buffer[4096];
        // One read per pass is enough: whatever is left makes the next poll return at once, and
        // only a read of 0 says the child has closed its end.
        const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
        if (n > 0) {
          w.answer.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          ended = true;
        }
      }
      if (!ended && now - w.started > limit) {
        ::kill(w.pid, SIGKILL);
        w.killedForTime = true;
        ended = true;
      }
      if (ended) {
        results[w.index] = Finish(w, wallLimitSeconds_);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        ++done;
        if (progress) {
          progress(done, count);
        }
      }
    }
  }
  return results;
}

}  // namespace app
