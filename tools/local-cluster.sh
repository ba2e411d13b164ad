# Shell functions for running the leaderboard service's cluster on this machine (sourced by
# tests/cluster/failover and the cluster benchmark): PostgreSQL servers in a folder of their
# own, tepora-scores instances on them and HAProxy in front, all on 127.0.0.1.

PG_BIN=${TEPORA_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)}
# Debian puts haproxy in /usr/sbin, which is not on an ordinary user's PATH.
HAPROXY_BIN=${TEPORA_HAPROXY:-$(command -v haproxy || echo /usr/sbin/haproxy)}

# Fails with a clear message when a program the cluster needs is missing.
check_cluster_tools() {
  local tool
  for tool in initdb pg_ctl pg_basebackup psql; do
    [ -x "$PG_BIN/$tool" ] || { echo "no $PG_BIN/$tool (scripts/bootstrap installs postgresql-15)"; return 1; }
  done
  [ -x "$HAPROXY_BIN" ] || { echo "no haproxy at $HAPROXY_BIN (scripts/bootstrap installs it)"; return 1; }
  command -v curl >/dev/null || { echo "no curl, which polls the health checks (scripts/bootstrap installs it)"; return 1; }
}

# PostgreSQL refuses to run as root: its programs run as nobody then, from / (the clone may
# sit under a folder that nobody cannot enter, such as root's home).
as_db() {
  if [ "$(id -u)" -eq 0 ]; then (cd / && setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"); else "$@"; fi
}

# A fresh folder under /tmp that the database account owns.
make_cluster_folder() {
  local dir
  dir=$(mktemp -d /tmp/tepora-cluster-XXXXXX)
  chmod 755 "$dir"
  if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$dir"; fi
  echo "$dir"
}

# N TCP ports on 127.0.0.1 that were free a moment ago, below the range the kernel hands out
# to outgoing connections: a port of an instance that was killed must still be free for its
# restart, while thousands of connections come and go.
free_ports() {
  python3 -c 'import random,socket,sys
low=int(open("/proc/sys/net/ipv4/ip_local_port_range").read().split()[0])
ports=[]
while len(ports) < int(sys.argv[1]):
    s=socket.socket()
    try:
        s.bind(("127.0.0.1", random.randint(10000, low - 1) if low > 11000 else 0))
        if s.getsockname()[1] not in ports: ports.append(s.getsockname()[1])
    except OSError:
        pass
    finally:
        s.close()
print(" ".join(map(str, ports)))' "$1"
}

# Runs SQL on the server at PORT (database DB); unaligned rows on standard output.
db_query() {  # port db sql
  as_db "$PG_BIN/psql" -X -q -A -t -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$1" -U tepora -d "$2" -c "$3"
}

# initdb into FOLDER/NAME and start it on PORT with a database "tepora"; its log in FOLDER/NAME.log.
start_primary() {  # folder name port
  as_db "$PG_BIN/initdb" -D "$1/$2" -U tepora --auth=trust --no-sync -E UTF8 --locale=C >>"$1/setup.log"
  cat >>"$1/$2/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $3
unix_socket_directories = '$1'
wal_level = replica
max_wal_senders = 4
max_connections = 200
synchronous_commit = on
CONF
  as_db "$PG_BIN/pg_ctl" -D "$1/$2" -l "$1/$2.log" -w start >>"$1/setup.log"
  db_query "$3" postgres "CREATE DATABASE tepora"
}

# Stops the server in FOLDER/NAME at once, if it runs.
stop_server() {  # folder name
  [ -f "$1/$2/postmaster.pid" ] && as_db "$PG_BIN/pg_ctl" -D "$1/$2" -m immediate stop >/dev/null 2>&1 || true
}

# Polls http://127.0.0.1:PORT/healthz until it answers 200; fails after SECONDS.
wait_healthy() {  # port seconds
  local deadline=$(( $(date +%s) + $2 ))
  until [ "$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$1/healthz" 2>/dev/null)" = 200 ]; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Writes an HAProxy configuration to FILE: PORT in front of the instances on the other ports,
# each checked on /healthz every 250 ms, taken out after 2 failed checks and back after 2 good
# ones. A request whose instance could not be reached or closed without a reply is sent to
# another (an add is idempotent, so sending it again is safe).
write_haproxy_config() {  # file port instance-port...
  local file=$1 port=$2 n=0 p
  shift 2
  cat >"$file" <<CONF
global
  maxconn 4000
defaults
  mode http
  timeout connect 1s
  timeout client 10s
  timeout server 10s
  timeout check 1s
  retries 3
  option redispatch
  retry-on conn-failure empty-response
  option http-server-close
frontend scores
  bind 127.0.0.1:$port
  default_backend instances
backend instances
  balance roundrobin
  option httpchk GET /healthz
  http-check expect status 200
  default-server inter 250ms fall 2 rise 2
CONF
  for p in "$@"; do
    n=$((n + 1))
    echo "  server s$n 127.0.0.1:$p check" >>"$file"
  done
}
