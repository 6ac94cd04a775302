// The scenario of a whole upgrade with validation, for the benchmarks: n
// installed and n proposed machines in groups of ten per SIU id, each with
// ten features of one unit.
//
// Every machine keeps nine of its features, loses one and gains one. Every
// tenth machine changes its model through the compiled net price table of
// the model folder: one of its features is converted and one exchanged. The
// product index holds every machine and feature of both sides (the changed
// machines with their conversion); the removed feature of every machine is
// withdrawn, and so is the added one of every tenth machine, which
// validation lists. A fifth of the
// installed machines have base changes, and the RPO side file beside the
// report holds n lines. The settings, classes and attributes are those of
// the upgrade sample.
#ifndef BENCH_UPGRADE_MODEL_H_
#define BENCH_UPGRADE_MODEL_H_

#include <string>

namespace zentrova::bench {

// The report file the scenario's base changes and RPO side file belong to.
inline constexpr const char kUpgradeReport[] = "upgrade.ztv";

// Units of each machine on each side: the machine and its ten features.
inline constexpr int kUnitsPerMachine = 11;

std::string upgradeModel(int machines);

}  // namespace zentrova::bench

#endif  // BENCH_UPGRADE_MODEL_H_
