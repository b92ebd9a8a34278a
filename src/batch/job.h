// The job's details that head the filed documents: the form's header and the
// sketch's title block. Read from the file named by --job before any output
// opens; a field left empty is printed as an empty line to fill in by hand.
#pragma once

#include <string>

namespace prosta::batch {

struct JobDetails {
  std::string object;           // the job or object surveyed
  std::string location;         // commune, precinct (jednostka ewidencyjna, obręb)
  std::string jobNumber;        // the survey office's job identifier
  std::string contractor;       // the firm that did the work
  std::string surveyor;         // who computed it (Sporządził)
  std::string licence;          // the surveyor's licence number
  std::string checker;          // who checked it (Sprawdził)
  std::string date;             // as the user writes it
  std::string toleranceSource;  // where the tolerance a + b·L comes from
};

}  // namespace prosta::batch
