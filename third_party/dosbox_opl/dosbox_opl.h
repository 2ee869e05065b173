// DOSBox's OPL core (woodyopl.cpp) behind AdPlug's Copl interface: an
// OPL2, 16-bit, both channels alike. The core's own header stays out of
// sight: it defines file-level variables of its own.
#pragma once
#include <adplug/opl.h>

#include <memory>

namespace dosbox_opl {
class OPLChipClass;
}

class DosBoxOpl : public Copl {
 public:
  explicit DosBoxOpl(int rate);
  ~DosBoxOpl() override;
  void update(short* buf, int samples) override;
  void write(int reg, int val) override;
  void init() override;

 private:
  std::unique_ptr<dosbox_opl::OPLChipClass> chip_;
  int rate_;
};
