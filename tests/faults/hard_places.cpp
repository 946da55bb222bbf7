// SPDX-License-Identifier: GPL-3.0-or-later
// The places where a careless save does harm: planted links, open files named as paths, files
// with owners, modes, ACLs and second names of their own, a deleted folder, a long path.
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "export/save_path.h"
#include "faults/fault_places.h"

namespace zelkor::faults {
namespace {

// What an existing target holds before the save. The refusal rows compare against it afterwards
// too, so a link's target that was touched shows up as a difference from this text.
const std::string old_content = "old chord file\n";
constexpr const char* access_acl = "system.posix_acl_access";
constexpr const char* default_acl = "system.posix_acl_default";

// An ACL as the kernel stores it in its extended attribute: version 2, then per entry a tag, the
// permissions and an id, little-endian.
struct acl_entry {
  // Each entry takes eight bytes: two for the tag, two for the rwx bits (4, 2, 1) and four for the
  // id. The id counts only for named entries; the others carry no_id.
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id;
};
// The kernel takes the entries only in this order, owner to others, and insists on a mask as soon
// as a named user appears.
enum : std::uint16_t { owner = 1, named_user = 2, owning_group = 4, mask = 0x10, others = 0x20 };
constexpr std::uint32_t no_id = 0xFFFFFFFF;

// Five entries give 4 + 5 * 8 = 44 bytes. The bytes are put out one at a time, so the result does
// not depend on the byte order or struct padding of the machine.
std::string acl_bytes(std::initializer_list<acl_entry> entries) {
  std::string out;
  // Lowest byte first: the id 4242 (0x1092) in four bytes becomes 92 10 00 00.
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const acl_entry& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    put(e.id, 4);
  }
  return out;
}

// Sets an attribute; false with `why` when the file system of the scratch folder keeps none.
bool set_attribute(const std::string& path, const char* name, const std::string& value,
                   std::string& why) {
  if (setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0) return true;
  why = std::string("the scratch folder's file system does not keep ") + name + ": " +
        std::strerror(errno);
  return false;
}

// A missing attribute reads as "(none)", so two files without an ACL compare equal, and a lost
// attribute differs from its old value without a separate error path.
std::string attribute(const std::string& path, const char* name) {
  char value[4096];
  const ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(n));
}

// Uses lstat, so a link standing at the path is described itself and not its target. A path that
// cannot be examined throws, which is no verdict on the save.
struct stat stat_of(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + path);
  return st;
}

std::string octal(unsigned mode) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", mode);
  return text;
}

// Empty when the content matches. An unreadable file never equals the expected text, not even an
// empty one, because an empty optional differs from every string.
std::string content_problem(const std::string& path, const std::string& expected) {
  const auto got = file_bytes(path);
  if (got == expected) return {};
  return path + " holds " + (got ? "'" + *got + "'" : std::string("nothing readable")) +
         " instead of '" + expected + "'";
}

// Owner, group and mode of `path` as they must be after the save, with the saved content.
std::function<std::string(const std::string&)> keeps(const std::string& path, unsigned uid,
                                                     unsigned gid, unsigned mode) {
  // Captures copies, since the check runs long after the function that set up the row has
  // returned.
  return [=](const std::string& saved) -> std::string {
    if (std::string wrong = content_problem(path, saved); !wrong.empty()) return wrong;
    const struct stat st = stat_of(path);
    // 07777 drops the file type but keeps the set-id and sticky bits beside the permissions, so
    // losing the 4 of 4755 counts as a change.
    if (st.st_uid != uid || st.st_gid != gid || (st.st_mode & 07777) != mode) {
      return "owner " + std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " mode " +
             octal(st.st_mode & 07777) + ", not " + std::to_string(uid) + ":" +
             std::to_string(gid) + " mode " + octal(mode);
    }
    return {};
  };
}

bool need_root(std::string& why) {
  if (geteuid() == 0) return true;
  why = "needs root to give the files to other accounts";
  return false;
}

// A folder everyone may write into and that keeps files to their owners, like /tmp.
std::string shared_folder(scratch& dir) {
  const std::string folder = dir / "shared";
  make_folder(folder, 01777);
  return folder;
}

// lchown changes the link's own owner. Plain chown would follow the link, handing the target to
// the planter, or fail where the target does not exist.
void plant_link(const std::string& link, const std::string& target, unsigned owner) {
  if (symlink(target.c_str(), link.c_str()) != 0 || lchown(link.c_str(), owner, owner) != 0) {
    throw std::runtime_error("cannot plant " + link);
  }
}

// Builds a link that the saver does not own, leading to a file the planter has no claim to. The
// save must be refused, and the check then looks at the link's target rather than at the link.
bool planted(fault kind, scratch& dir, fault_place& place, std::string& why) {
  if (!need_root(why)) return false;
  std::string folder = shared_folder(dir);
  std::string victim;
  unsigned planter = unprivileged_id;
  if (kind == fault::planted_link_deeper) {
    // One folder deeper: not sticky, but open to everyone, and the planter's own.
    folder += "/deeper";
    // The kernel's protected_symlinks rule looks only at the folder that directly holds the link,
    // and only when that is sticky and world-writable. Without the sticky bit here it does not
    // step in, so the refusal has to come from the save.
    make_folder(folder, 0777);
    if (chown(folder.c_str(), stranger_id, stranger_id) != 0) {
      throw std::runtime_error("cannot chown " + folder);
    }
  }
  if (kind == fault::planted_link_as_user || kind == fault::planted_link_deeper) {
    // The victim is the ordinary user; a third account plants the link to a file of theirs.
    make_folder(dir / "mine", 0755);
    give_to_user(dir / "mine");
    victim = dir / "mine/chord.txt";
    write_file(victim, old_content);
    give_to_user(victim);
    // The saver is now the ordinary account, so the link must belong to a third one to count as
    // foreign.
    planter = stranger_id;
    place.unprivileged = true;
  } else {
    // Here place.unprivileged stays false, so the save keeps root's rights and could write through
    // the link even into this 0700 folder.
    make_folder(dir / "roots", 0700);
    victim = dir / "roots/chord.txt";
    // The dangling row leaves the target out; its check then asks that the save has not created
    // it.
    if (kind == fault::planted_link) write_file(victim, old_content);
  }
  place.path = folder + "/chord.txt";
  plant_link(place.path, victim, planter);
  place.watched_folder = folder;
  place.error_code = foreign_link_error;
  const bool existed = kind != fault::planted_dangling_link;
  // The saved bytes are ignored: since the save must fail, the target has to hold its old content
  // or still be absent.
  place.check = [victim, existed](const std::string&) -> std::string {
    if (!existed) return access(victim.c_str(), F_OK) == 0 ? victim + " was created" : "";
    return content_problem(victim, old_content);
  };
  return true;
}

bool standard_output(fault kind, scratch& dir, fault_place& place) {
  place.path = "/dev/stdout";
  place.watched_folder = dir.path();
  const std::string earlier = "earlier output\n";
  if (kind == fault::stdout_to_pipe) {
    place.standard_output = output::pipe;
    place.expected_output = [](const std::string& saved) { return saved; };
    return true;
  }
  place.output_file = dir / "out.txt";
  // The file starts with 15 bytes. The plain redirection expects them gone, the appending one
  // expects them in front: saving "abc" there must leave "earlier output", a newline and "abc".
  write_file(place.output_file, earlier);
  place.watched_folder.clear();  // the front end's files may come and go beside out.txt
  if (kind == fault::stdout_to_file) {
    place.standard_output = output::file;
    place.expected_output = [](const std::string& saved) { return saved; };
  } else {
    place.standard_output = output::appending_file;
    place.expected_output = [earlier](const std::string& saved) { return earlier + saved; };
  }
  return true;
}

bool deleted_descriptor(scratch& dir, fault_place& place) {
  const std::string folder = dir / "held";
  make_folder(folder, 0755);
  // Inherited by a program the test runs, so the same number names it there.
  const int fd = open((folder + "/chord.txt").c_str(), O_RDWR | O_CREAT, 0644);
  // With its name gone, the file lives on only through the descriptor. The kernel shows the target
  // of such a /proc link with " (deleted)" at the end, so a save that goes by that name makes a
  // stray file in the watched folder.
  if (fd < 0 || unlink((folder + "/chord.txt").c_str()) != 0) {
    throw std::runtime_error("cannot hold a deleted file");
  }
  // The scratch object closes the descriptor, so it must outlive both the save and the check,
  // which reads through the same number.
  dir.keep_open(fd);
  place.path = "/proc/self/fd/" + std::to_string(fd);
  place.watched_folder = folder;
  place.check = [fd](const std::string& saved) -> std::string {
    // The 64 spare bytes reveal leftovers: after a save of 10 bytes up to 74 are read, so an old
    // tail that was not cut off makes the strings differ.
    std::string got(saved.size() + 64, '\0');
    // Reads from offset 0 without moving the file position, which may stand at the end after the
    // save.
    const ssize_t n = pread(fd, got.data(), got.size(), 0);
    got.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return got == saved ? "" : "the deleted file holds '" + got + "'";
  };
  return true;
}

bool acl_and_attribute(scratch& dir, fault_place& place, std::string& why) {
  const std::string folder = dir / "acl";
  make_folder(folder, 0755);
  place.path = folder + "/chord.txt";
  write_file(place.path, old_content);
  // Comes before the ACL is set, because a later chmod would rewrite the ACL's mask through the
  // group bits.
  chmod(place.path.c_str(), 0644);
  // A named user may write; the group may only read, though the mask allows writing.
  const std::string acl = acl_bytes({{owner, 6, no_id},
                                     {named_user, 6, stranger_id},
                                     {owning_group, 4, no_id},
                                     {mask, 6, no_id},
                                     {others, 4, no_id}});
  if (!set_attribute(place.path, access_acl, acl, why) ||
      !set_attribute(place.path, "user.zelkor.tuning", "EADGBE", why)) {
    return false;
  }
  const std::string path = place.path;
  // Keeps the ACL as the kernel hands it back, so that before and after are compared in the same
  // form.
  const std::string stored_acl = attribute(path, access_acl);
  const struct stat st = stat_of(path);
  // The mode read here is 0664, not 0644, because the group bits show the mask once an ACL is
  // present. A save that carried over only the mode would let the group write, hence the separate
  // ACL comparison.
  const auto kept = keeps(path, st.st_uid, st.st_gid, st.st_mode & 07777);
  place.watched_folder = folder;
  place.check = [path, stored_acl, kept](const std::string& saved) -> std::string {
    if (std::string wrong = kept(saved); !wrong.empty()) return wrong;
    if (attribute(path, access_acl) != stored_acl) return "the ACL changed";
    if (attribute(path, "user.zelkor.tuning") != "EADGBE") return "the user attribute was lost";
    return {};
  };
  return true;
}

// The saver is the ordinary account in both rows. It owns the folder and so could replace the
// file, but a replacement of root's file would belong to the saver, who cannot give it back to
// root; the check on owner, group and mode catches that.
bool group_file(fault kind, scratch& dir, fault_place& place, std::string& why) {
  if (!need_root(why)) return false;
  const std::string folder = dir / "team";
  make_folder(folder, 0755);
  give_to_user(folder);
  place.path = folder + "/chord.txt";
  write_file(place.path, old_content);
  const bool own = kind == fault::own_file_of_a_group;
  // The saver's own file is 65534:100 with mode 0640; root's file is 0:100 with 0664, writable for
  // the saver only through the group.
  const unsigned uid = own ? unprivileged_id : 0;
  const unsigned mode = own ? 0640 : 0664;
  if (chown(place.path.c_str(), uid, member_group_id) != 0) {
    throw std::runtime_error("cannot chown " + place.path);
  }
  chmod(place.path.c_str(), mode);
  place.unprivileged = true;
  place.watched_folder = folder;
  place.check = keeps(place.path, uid, member_group_id, mode);
  return true;
}

bool special_mode(fault kind, scratch& dir, fault_place& place) {
  const unsigned mode = kind == fault::set_user_id_file    ? 04755
                        : kind == fault::set_group_id_file ? 02755
                                                           : 01644;
  const std::string folder = dir / "modes";
  make_folder(folder, 0755);
  place.path = folder + "/chord.txt";
  write_file(place.path, old_content);
  // Set after the content is written, because a write by an ordinary process makes the kernel
  // clear set-id bits. A save that writes in place meets the same effect, which the exact mode in
  // the check brings to light.
  chmod(place.path.c_str(), mode);
  const struct stat st = stat_of(place.path);
  place.watched_folder = folder;
  place.check = keeps(place.path, st.st_uid, st.st_gid, mode);
  return true;
}

bool hard_linked(scratch& dir, fault_place& place) {
  const std::string folder = dir / "linked";
  make_folder(folder, 0755);
  place.path = folder + "/chord.txt";
  const std::string other = folder + "/same-chord.txt";
  write_file(place.path, old_content);
  if (link(place.path.c_str(), other.c_str()) != 0) throw std::runtime_error("cannot link");
  const ino_t inode = stat_of(place.path).st_ino;
  const std::string path = place.path;
  place.watched_folder = folder;
  // Starts with the second name: a save that renames a new file over the path leaves the old
  // content there, gives the path another inode and drops the link count to 1.
  place.check = [path, other, inode](const std::string& saved) -> std::string {
    if (std::string wrong = content_problem(other, saved); !wrong.empty()) return wrong;
    if (stat_of(path).st_ino != inode || stat_of(path).st_nlink != 2) {
      return "the two names are no longer one file";
    }
    return content_problem(path, saved);
  };
  return true;
}

bool default_acl_folder(scratch& dir, fault_place& place, std::string& why) {
  const std::string folder = dir / "inherit";
  make_folder(folder, 0755);
  // The umask plays no part in a folder with a default ACL. A file created with 0666 gets owner 7
  // & 6 = 6, mask 7 & 6 = 6 and others 0, so its mode reads 0660.
  const std::string acl = acl_bytes({{owner, 7, no_id},
                                     {named_user, 6, stranger_id},
                                     {owning_group, 5, no_id},
                                     {mask, 7, no_id},
                                     {others, 0, no_id}});
  if (!set_attribute(folder, default_acl, acl, why)) return false;
  place.path = folder + "/chord.txt";
  place.watched_folder = folder;
  place.new_entry = "chord.txt";
  const std::string path = place.path;
  place.check = [path, folder](const std::string& saved) -> std::string {
    if (std::string wrong = content_problem(path, saved); !wrong.empty()) return wrong;
    // What touch would have made there.
    const std::string touched = folder + "/touched";
    // A probe created after the save under the same default ACL supplies the expected mode and
    // ACL, so neither is written down here. If it cannot be created, stat_of throws.
    close(open(touched.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    const struct stat want = stat_of(touched);
    const std::string want_acl = attribute(touched, access_acl);
    unlink(touched.c_str());
    if ((stat_of(path).st_mode & 07777) != (want.st_mode & 07777)) {
      return "mode " + octal(stat_of(path).st_mode & 07777) + " where touch gives " +
             octal(want.st_mode & 07777);
    }
    return attribute(path, access_acl) == want_acl ? "" : "the ACL is not what touch gives";
  };
  return true;
}

bool current_folder_gone(scratch& dir, fault_place& place) {
  place.folder = dir / "gone";
  make_folder(place.folder, 0755);
  place.folder_removed = true;
  place.path = "chord.txt";
  char real[PATH_MAX];
  // Must run while the folder still exists, as realpath fails on a deleted one. It also resolves
  // links on the way to the scratch folder, so the expected message names the real location.
  if (realpath(place.folder.c_str(), real) == nullptr) throw std::runtime_error("no realpath");
  place.reported_path = std::string(real) + "/chord.txt";
  place.error_code = folder_gone_error;
  return true;
}

// Leaves room for a slash and a 100-byte name: 4095 - 1 - 100 = 3994 bytes of folders. A helper
// file beside the target with a longer name would go past the limit.
bool path_near_the_limit(scratch& dir, fault_place& place) {
  const std::size_t total = PATH_MAX - 1;  // the longest path the kernel takes
  const std::size_t name_size = 100;
  // Folders of up to 200 bytes, the last one cut to fit.
  const std::size_t folder_size = total - 1 - name_size;
  std::string folder = dir.path();
  while (folder.size() < folder_size) {
    const std::size_t gap = folder_size - folder.size();
    // A gap of 202 to 250 is split so that 50 bytes remain; taking 201 from 202 would leave 1, a
    // slash with no name. From a 16-byte scratch path the gap is 3978: 18 folders of 200 leave
    // 360, another leaves 159, and the last gets 158 letters.
    folder += '/' + std::string(gap > 201 ? (gap > 250 ? 200 : gap - 51) : gap - 1, 'd');
    make_folder(folder, 0755);
  }
  const std::string name(name_size, 'n');
  place.path = folder + '/' + name;
  if (place.path.size() != total) throw std::runtime_error("the long path came out wrong");
  place.watched_folder = folder;
  place.new_entry = name;
  const std::string path = place.path;
  place.check = [path](const std::string& saved) { return content_problem(path, saved); };
  return true;
}

// A named pipe with a reader that leaves while the save writes. The pipe is filled to the brim
// beforehand, so that the save's first write waits; the reader, a process of its own, closes
// its end as soon as someone else opens the pipe, and the waiting write finds no reader.
bool reader_leaves_pipe(scratch& dir, fault_place& place) {
  const std::string folder = dir / "piped";
  make_folder(folder, 0755);
  place.path = folder + "/chord.txt";
  if (mkfifo(place.path.c_str(), 0666) != 0) throw std::runtime_error("cannot make a pipe");
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const pid_t reader = fork();
  if (reader < 0) throw std::runtime_error("cannot fork");
  if (reader == 0) {
    // Only system calls from here on: the parent may run threads.
    close(ready[0]);
    // The reading end comes first: a non-blocking open for writing fails on a named pipe that has
    // no reader.
    const int in = open(place.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int fill = open(place.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0 || fill < 0) _exit(1);
    char block[4096] = {};
    // Whole blocks first, then single bytes, since a block that no longer fits is refused as a
    // whole and may leave some room.
    while (write(fill, block, sizeof block) > 0) {
    }
    while (write(fill, block, 1) > 0) {
    }
    close(fill);
    const int watch = inotify_init1(IN_CLOEXEC);
    // Added after the reader's own two opens, so they do not count as someone arriving. The ready
    // byte follows only once the watch stands, so the save's open cannot slip by unseen.
    if (watch < 0 || inotify_add_watch(watch, place.path.c_str(), IN_OPEN) < 0) _exit(1);
    if (write(ready[1], "r", 1) != 1) _exit(1);
    pollfd opened{watch, POLLIN, 0};
    // Gives up after a minute, so the process ends even if nobody opens the pipe.
    poll(&opened, 1, 60000);
    close(in);
    _exit(0);
  }
  // Without closing this copy, the read below would wait forever if the child died before sending
  // its byte; now it sees the end of the pipe.
  close(ready[1]);
  char got = 0;
  const bool started = read(ready[0], &got, 1) == 1;
  close(ready[0]);
  // A shared_ptr runs its deleter even for a null pointer. Until waitpid collects the child its
  // number is not reused, so the kill cannot hit another process, even when the reader has already
  // left.
  place.helper = std::shared_ptr<void>(nullptr, [reader](void*) {
    kill(reader, SIGKILL);
    waitpid(reader, nullptr, 0);
  });
  if (!started) throw std::runtime_error("the pipe's reader did not start");
  place.watched_folder = folder;
  // A write without a reader also raises SIGPIPE, which ends the process by default; the error can
  // be reported only where that signal is ignored or blocked.
  place.error_code = EPIPE;
  return true;
}

}  // namespace

// False means this machine cannot offer the row, with the reason in `why`; a set-up step that
// breaks throws instead. Rows called without `why` either succeed or throw.
bool prepare_hard_place(fault kind, scratch& dir, fault_place& place, std::string& why) {
  switch (kind) {
    case fault::planted_link:
    case fault::planted_link_as_user:
    case fault::planted_dangling_link:
    case fault::planted_link_deeper:
      return planted(kind, dir, place, why);
    case fault::stdout_to_file:
    case fault::stdout_appending:
    case fault::stdout_to_pipe:
      return standard_output(kind, dir, place);
    case fault::deleted_descriptor:
      return deleted_descriptor(dir, place);
    case fault::acl_and_attribute:
      return acl_and_attribute(dir, place, why);
    case fault::group_member_saves:
    case fault::own_file_of_a_group:
      return group_file(kind, dir, place, why);
    case fault::set_user_id_file:
    case fault::set_group_id_file:
    case fault::sticky_file:
      return special_mode(kind, dir, place);
    case fault::hard_linked:
      return hard_linked(dir, place);
    case fault::default_acl_folder:
      return default_acl_folder(dir, place, why);
    case fault::current_folder_gone:
      return current_folder_gone(dir, place);
    case fault::path_near_the_limit:
      return path_near_the_limit(dir, place);
    case fault::reader_leaves_pipe:
      return reader_leaves_pipe(dir, place);
    // Catches the rows up to path_too_long, and also a new enumerator that has no case here yet.
    default:
      why = "not a row of this table";
      return false;
  }
}

}  // namespace zelkor::faults
