// Torvane: the entry point hands the machine to the game.
#include "data/data_files.h"
#include "platform/dos/output_file.h"
#include "platform/machine.h"

void MainProgram();

int main(int argc, char** argv) {
  // No option may write over the data set.
  for (const DataFileSize& file : kDataFiles) OutputProtectName(file.name);
  int code = 0;
  if (!MachineStart(argc, argv, &code)) return code;
  return MachineRun(MainProgram);
}
