/* Runs a command as on a kernel whose 32-bit support is switched off: a
 * seccomp filter, inherited by every program the command starts, ends any
 * process at its first 32-bit system call. A 32-bit program thus never gets
 * past its start, as where the kernel refuses to load it, while 64-bit ones,
 * qemu's user-mode emulator among them, run as usual. The tests of the
 * 32-bit program can then be seen to take the emulated path on a machine
 * whose kernel would have run them directly.
 *
 *   without-32-bit COMMAND [ARGUMENT...]
 */
#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    fprintf(stderr, "usage: without-32-bit COMMAND [ARGUMENT...]\n");
    return 2;
  }
  struct sock_filter only_64_bit[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_I386, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog program = {sizeof only_64_bit / sizeof only_64_bit[0], only_64_bit};
  /* The kernel takes a filter from an unprivileged process only with
   * no_new_privs, under which sudo no longer works; root needs neither. */
  if (geteuid() != 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    fprintf(stderr, "without-32-bit: no_new_privs: %s\n", strerror(errno));
    return 1;
  }
  if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    fprintf(stderr, "without-32-bit: seccomp: %s\n", strerror(errno));
    return 1;
  }
  execvp(argv[1], argv + 1);
  fprintf(stderr, "without-32-bit: %s: %s\n", argv[1], strerror(errno));
  return 127;
}
