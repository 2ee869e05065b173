// DOSBox's OPL core (woodyopl.cpp) behind AdPlug's Copl interface: an
// OPL2, 16-bit, both channels alike.
#pragma once
#include <adplug/opl.h>

#include "woodyopl.h"

class DosBoxOpl : public Copl {
 public:
  explicit DosBoxOpl(int rate) : rate_(rate) {
    chip_.adlib_init(static_cast<dosbox_opl::Bit32u>(rate_), 2, 2);
    currType = TYPE_OPL2;
  }
  void update(short* buf, int samples) override { chip_.adlib_getsample(buf, samples); }
  void write(int reg, int val) override {
    chip_.adlib_write(static_cast<dosbox_opl::Bitu>((currChip << 8) | reg), static_cast<dosbox_opl::Bit8u>(val));
  }
  void init() override {
    chip_.adlib_init(static_cast<dosbox_opl::Bit32u>(rate_), 2, 2);
    currChip = 0;
  }

 private:
  dosbox_opl::OPLChipClass chip_;
  int rate_;
};
