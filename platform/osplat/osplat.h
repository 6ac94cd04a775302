// Operating-system services: clock, user name, regional date settings and
// the message window.
//
// Where this C interface differs from the original services (for whoever
// brings the real ones): each service is one function of its own here.
// - osUserName takes the buffer's size by value; the original call takes it
//   through a pointer and also reports the size it needs. Both fail when the
//   name and its terminator do not fit.
// - osRegionalSetting stands for reading the user's regional values by name
//   ("sShortDate", "sDate") into a buffer and its size.
// - osFormatShortDate stands for the platform's short-date formatting: it
//   takes the year, month and day and a buffer with its size.
// - osMessageWindow and osBeep stand for the class library's message window
//   and the platform's beep; the window never blocks (its text goes to
//   standard error), the beep does nothing.
#ifndef PLATFORM_OSPLAT_OSPLAT_H_
#define PLATFORM_OSPLAT_OSPLAT_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Broken-down local time.
typedef struct OsLocalTime {
  int32_t year, month, day, hour, minute, second;
} OsLocalTime;

// The current local time.
void osLocalTime(OsLocalTime* now);
// Copies the user's name, terminated, into buffer; returns 1 on success.
// Fails (returns 0, buffer emptied) when there is no name or the name and
// its terminator do not fit `size` characters.
int32_t osUserName(char* buffer, uint32_t size);
// Copies a regional setting of the user ("sShortDate", "sDate") into buffer;
// returns 1 when it is set.
int32_t osRegionalSetting(const char* name, char* buffer, uint32_t size);
// Writes the date in the user's short-date form ("05/11/98") into buffer;
// returns 1 on success. Month 1-12, day 1-31.
int32_t osFormatShortDate(int32_t year, int32_t month, int32_t day, char* buffer, uint32_t size);
// Shows a message to the user; never blocks.
void osMessageWindow(const char* title, const char* text);
void osBeep(void);

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_OSPLAT_OSPLAT_H_
