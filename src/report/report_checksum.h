// The seed of the report's "99" checksum record. The checksum library is
// given the closed report file and this text; whoever verifies a report
// recomputes the checksum with the same seed.
#ifndef ZENTROVA_REPORT_REPORT_CHECKSUM_H_
#define ZENTROVA_REPORT_REPORT_CHECKSUM_H_

namespace zentrova {

inline constexpr char kReportChecksumSeed[] = "20418";

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_REPORT_CHECKSUM_H_
