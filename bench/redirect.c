/* redirect INPUT OUTPUT PROGRAM: runs PROGRAM with standard input from INPUT
 * and standard output to OUTPUT. hyperfine without a shell gives a command no
 * standard input; this costs one exec more, measured and taken off by
 * whole-run.sh. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 4) {
    fputs("usage: redirect INPUT OUTPUT PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  int input = open(argv[1], O_RDONLY);
  int output = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (input < 0 || output < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0) {
    perror("redirect");
    return 2;
  }
  close(input);
  close(output);
  execv(argv[3], argv + 3);
  perror("redirect");
  return 2;
}
