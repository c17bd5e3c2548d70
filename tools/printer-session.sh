# Sourced by wine-session.sh: a private print server for the session's Wine, so print tests reach a
# real queue. It starts CUPS's daemon on a socket of its own with one PDF queue (cups-pdf) as the
# default printer, and exports CUPS_SERVER for Wine's printing and ZEM8_PRINT_OUTPUT, the folder the
# queue writes its PDF files into. printer_stop ends it by its own id. Without CUPS nothing starts and
# the session has no printer.

printer_dir=""
printer_pid=""
printer_conf=""

printer_start() {
    [ -x /usr/sbin/cupsd ] && [ -x /usr/lib/cups/backend/cups-pdf ] && [ "$(id -u)" -eq 0 ] || return 0
    local ppd
    ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null) || return 0
    printer_dir=$(mktemp -d /tmp/zem8-cups.XXXXXX)
    # The daemon runs its filters as lp: the folders it hands them must be theirs to read.
    chmod 755 "$printer_dir"
    mkdir -p "$printer_dir"/{spool,cache,state,tmp,log,pdf}
    chgrp lp "$printer_dir"/{spool,cache,state}
    chmod 2770 "$printer_dir/spool"
    chmod 775 "$printer_dir"/{cache,state}
    chmod 1777 "$printer_dir/tmp"
    cat >"$printer_dir/cupsd.conf" <<CONF
Listen $printer_dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$printer_dir/cups-files.conf" <<CONF
ServerRoot $printer_dir
RequestRoot $printer_dir/spool
CacheDir $printer_dir/cache
StateDir $printer_dir/state
TempDir $printer_dir/tmp
AccessLog $printer_dir/log/access_log
ErrorLog $printer_dir/log/error_log
PageLog $printer_dir/log/page_log
SystemGroup root
User lp
Group lp
CONF
    local queue="Zem8PDF_$$"
    # cups-pdf reads a queue's own settings beside its general ones; this queue writes into the session.
    printer_conf="/etc/cups/cups-pdf-$queue.conf"
    printf 'Out %s\nAnonDirName %s\nLabel 0\n' "$printer_dir/pdf" "$printer_dir/pdf" >"$printer_conf"
    /usr/sbin/cupsd -f -c "$printer_dir/cupsd.conf" -s "$printer_dir/cups-files.conf" >/dev/null 2>&1 &
    printer_pid=$!
    export CUPS_SERVER="$printer_dir/cups.sock"
    for _ in $(seq 1 50); do
        [ -S "$CUPS_SERVER" ] && break
        sleep 0.1
    done
    lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" >/dev/null 2>&1 &&
        lpadmin -d "$queue" >/dev/null 2>&1 || { printer_stop; return 0; }
    export ZEM8_PRINT_OUTPUT="$printer_dir/pdf"
}

printer_stop() {
    if [ -n "$printer_pid" ]; then
        kill "$printer_pid" >/dev/null 2>&1
        wait "$printer_pid" 2>/dev/null
        printer_pid=""
    fi
    [ -n "$printer_conf" ] && rm -f "$printer_conf"
    [ -n "$printer_dir" ] && rm -rf "$printer_dir"
    printer_dir=""
    printer_conf=""
}
