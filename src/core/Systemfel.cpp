/*
 * Turns system error numbers into Swedish phrases that a caller can put after its own text and a
 * colon. The number goes through one switch, and the overload for error codes decides by category
 * whether its value is such a number before handing it on. Nothing is kept between calls and errno
 * itself is not read here, so the caller passes the number.
 */
#include "core/Systemfel.h"

#include <cerrno>

namespace skenbrus {

std::string SystemFeltext(int errnum) {
    switch (errnum) {
        case 0: return "inget fel";
        case EPERM: return "åtgärden är inte tillåten";
        case ENOENT: return "filen finns inte";
        case ESRCH: return "processen finns inte";
        case EINTR: return "avbrutet systemanrop";
        case EIO: return "in- eller utmatningsfel";
        case ENXIO: return "enheten eller adressen finns inte";
        case E2BIG: return "argumentlistan är för lång";
        case ENOEXEC: return "filen är inget körbart program";
        case EBADF: return "felaktig filbeskrivare";
        case ECHILD: return "det finns ingen barnprocess";
        // EWOULDBLOCK is the same number as EAGAIN on Linux, so a case of its own would be a
        // duplicate label and fail to compile.
        case EAGAIN: return "resursen är tillfälligt otillgänglig";
        case ENOMEM: return "minnet räcker inte";
        case EACCES: return "åtkomst nekas";
        case EFAULT: return "felaktig adress";
        case EBUSY: return "enheten eller resursen är upptagen";
        case EEXIST: return "filen finns redan";
        case EXDEV: return "länk mellan olika filsystem";
        case ENODEV: return "enheten finns inte";
        case ENOTDIR: return "en del av sökvägen är ingen mapp";
        case EISDIR: return "det är en mapp";
        case EINVAL: return "ogiltigt argument";
        case ENFILE: return "för många öppna filer i systemet";
        case EMFILE: return "för många öppna filer";
        case ENOTTY: return "olämplig styrfunktion för enheten";
        case ETXTBSY: return "filen används";
        case EFBIG: return "filen är för stor";
        case ENOSPC: return "det finns inget utrymme kvar på enheten";
        case ESPIPE: return "otillåten positionering";
        case EROFS: return "filsystemet är skrivskyddat";
        case EMLINK: return "för många länkar";
        case EPIPE: return "brutet rör";
        case EDOM: return "argumentet ligger utanför funktionens definitionsmängd";
        case ERANGE: return "resultatet är för stort";
        case EDEADLK: return "ett dödläge undveks";
        case ENAMETOOLONG: return "filnamnet är för långt";
        case ENOLCK: return "det finns inga lås tillgängliga";
        case ENOSYS: return "funktionen är inte införd";
        case ENOTEMPTY: return "mappen är inte tom";
        case ELOOP: return "för många nivåer av symboliska länkar";
        case EOVERFLOW: return "värdet är för stort för datatypen";
        case EILSEQ: return "ogiltig eller ofullständig teckenföljd";
        case ENOTSUP: return "åtgärden stöds inte";
        case ETIMEDOUT: return "tidsgränsen överskreds";
        case ECANCELED: return "åtgärden avbröts";
        case ESTALE: return "inaktuellt filhandtag";
        case EDQUOT: return "diskkvoten är överskriden";
        case ENOMEDIUM: return "inget medium i enheten";
        case ECONNREFUSED: return "anslutningen vägrades";
        case ENETDOWN: return "nätverket är nere";
        case ENETUNREACH: return "nätverket kan inte nås";
        case EHOSTUNREACH: return "värddatorn kan inte nås";
        case ECONNRESET: return "anslutningen återställdes av motparten";
        // The number goes into the text so that an unlisted error can still be looked up: 9999
        // gives "okänt systemfel (nummer 9999)".
        default: return "okänt systemfel (nummer " + std::to_string(errnum) + ")";
    }
}

std::string SystemFeltext(const std::error_code& ec) {
    // Categories compare by identity. On POSIX systems both of these carry errno values, so an
    // ENOENT from std::filesystem gives "filen finns inte", and a default error code, value 0 in
    // the system category, gives "inget fel".
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return SystemFeltext(ec.value());
    // A number in another category means something else: std::io_errc::stream is 1, which the
    // switch would take for EPERM.
    return ec.message();
}

}  // namespace skenbrus
