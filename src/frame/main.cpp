#include "dialogue/dialogue.h"
#include "frame/frame.h"

// The command line is ignored.
int main() {
  prosta::frame::RunProgram(prosta::dialogue::RunDialogue);
}
