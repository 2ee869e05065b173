/*
 * Passes register writes and sample requests on to an OPL core it owns.
 */
#include "dosbox_opl.h"

#include "woodyopl.h"

DosBoxOpl::DosBoxOpl(int rate) : chip_(std::make_unique<dosbox_opl::OPLChipClass>()), rate_(rate) {
  chip_->adlib_init(static_cast<dosbox_opl::Bit32u>(rate_), 2, 2);
  currType = TYPE_OPL2;
}

// Defined here, where OPLChipClass is complete, as unique_ptr's deleter requires.
DosBoxOpl::~DosBoxOpl() = default;

void DosBoxOpl::update(short* buf, int samples) { chip_->adlib_getsample(buf, samples); }

void DosBoxOpl::write(int reg, int val) {
  // With currChip 1, register 0x20 becomes index 0x120.
  chip_->adlib_write(static_cast<dosbox_opl::Bitu>((currChip << 8) | reg), static_cast<dosbox_opl::Bit8u>(val));
}

void DosBoxOpl::init() {
  chip_->adlib_init(static_cast<dosbox_opl::Bit32u>(rate_), 2, 2);
  currChip = 0;
}
