# The Debian package mirror this machine's apt already uses, read from its apt sources, so
# that nothing the project runs names a mirror of its own. Sourced by .ci/debian-chroot and
# packaging/windows/build.sh; mirror_uri calls `die`, which the sourcing script defines.

# Prints the first URI of the apt sources whose suites match the pattern, given as
# "deb822" (*.sources) or one-line (sources.list) entries.
apt_source_uri() {
    local pattern=$1 file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk -v pattern="$pattern" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled !~ /^no$/ && suites ~ pattern && uris != "") {
                    split(uris, u, " "); print u[1]; found = 1; exit
                }
                types = ""; uris = ""; suites = ""; enabled = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            { key = tolower($1); sub(/:$/, "", key); value = $0; sub(/^[^:]*:[ \t]*/, "", value) }
            key == "types" { types = value } key == "uris" { uris = value }
            key == "suites" { suites = value } key == "enabled" { enabled = tolower(value) }
            END { if (!found) flush() }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        # deb [options] URI SUITE COMPONENT...
        sed -E 's/\[[^]]*\]//' "$file" | awk -v pattern="$pattern" '$1 == "deb" && $3 ~ pattern { print $2; exit }'
    done
}

mirror_uri() {
    local uri
    uri=$(apt_source_uri '(^| )[a-z]+(-updates)?( |$)' | head -n 1)
    [ -n "$uri" ] || die "no Debian mirror found in the apt sources of this machine"
    echo "${uri%/}"
}

security_uri() {
    apt_source_uri '-security( |$)' | head -n 1 | sed 's|/$||'
}
