# The Debian package mirror this machine's apt already uses, read from its apt sources, so
# that nothing the project runs names a mirror of its own. Sourced by .ci/debian-chroot,
# packaging/windows/build.sh and packaging/web/build.sh; mirror_uri and fetch_source_package
# call `die`, which the sourcing script defines.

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

# Fetches Debian's source package PACKAGE of VERSION into the folder INTO, from the mirror
# this machine's apt already uses, through a private source list kept in APT_FOLDER: the
# machine's own apt configuration is left as it is. apt unpacks it with dpkg-source, which
# applies Debian's patches as Debian does. What apt says goes to LOG.
# Usage: fetch_source_package PACKAGE VERSION INTO APT_FOLDER LOG
fetch_source_package() {
    local package=$1 version=$2 into=$3 apt_dir=$4 log=$5 codename security
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts"
    {
        echo "deb-src $(mirror_uri) $codename main"
        echo "deb-src $(mirror_uri) $codename-updates main"
        security=$(security_uri)
        [ -z "$security" ] || echo "deb-src $security $codename-security main"
    } >"$apt_dir/sources.list"
    local apt=(apt-get -q -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
               -o Dir::State::Lists="$apt_dir/lists" -o Debug::NoLocking=1)
    "${apt[@]}" update >"$log" 2>&1 || { tail -n 20 "$log" >&2; die "apt could not read the source lists"; }
    mkdir -p "$into"
    (cd "$into" && "${apt[@]}" source "$package=$version") >>"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; die "apt could not fetch the source of $package $version"; }
}
