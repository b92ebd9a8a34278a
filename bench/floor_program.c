/* floor_program BYTES: the system calls a whole run cannot avoid and nothing
 * else. It reads standard input in reads of 128 bytes up to a short one, and
 * writes BYTES bytes to standard output in writes of 128 (the last one
 * shorter), as the console streams do to a file or a pipe. Linked statically,
 * it is the floor a whole run of the program is measured against. */
#include <stdlib.h>
#include <unistd.h>

enum { kBlock = 128 };

int main(int argc, char** argv) {
  char block[kBlock];
  for (int i = 0; i < kBlock; ++i) block[i] = ' ';
  while (read(0, block, kBlock) == kBlock) {
  }
  long remaining = argc > 1 ? strtol(argv[1], NULL, 10) : 0;
  while (remaining > 0) {
    const long size = remaining < kBlock ? remaining : kBlock;
    if (write(1, block, (size_t)size) != size) return 1;
    remaining -= size;
  }
  return 0;
}
