# Real HTTP peers on free loopback ports for the tests and benchmarks labelled "peers": nginx-light
# serving a small text file and a 256 MiB file, and tinyproxy asking for Basic authorisation.
# Source this file, then: start_http_peers <work folder>; stop_http_peers. Exports
# KTV_TEST_NGINX_URL, KTV_TEST_NGINX_ROOT, KTV_TEST_PROXY (host:port), KTV_TEST_PROXY_USER and
# KTV_TEST_PROXY_PASSWORD.

http_peers_free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

start_http_peers() {
  local dir="$1/http-peers"
  mkdir -p "$dir/www" "$dir/nginx"
  chmod 755 "$1" "$dir" "$dir/www"
  printf 'hello from nginx\n' > "$dir/www/small.txt"
  truncate -s 256M "$dir/www/big.bin"
  chmod 644 "$dir/www/small.txt" "$dir/www/big.bin"

  local nginx_port proxy_port
  nginx_port=$(http_peers_free_port)
  cat > "$dir/nginx/nginx.conf" <<CONF
daemon on;
worker_processes 1;
pid $dir/nginx/nginx.pid;
error_log $dir/nginx/error.log;
events { worker_connections 256; }
http {
  access_log off;
  client_body_temp_path $dir/nginx/body;
  sendfile on;
  server {
    listen 127.0.0.1:$nginx_port;
    root $dir/www;
    client_max_body_size 0;
    # The upload benchmark's sink: takes any body and answers 204.
    location = /upload { return 204; }
  }
}
CONF
  nginx -p "$dir/nginx" -c "$dir/nginx/nginx.conf"
  HTTP_PEERS_NGINX_PID_FILE="$dir/nginx/nginx.pid"

  proxy_port=$(http_peers_free_port)
  local proxy_password
  proxy_password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
  mkdir -p "$dir/tinyproxy"
  chmod 777 "$dir/tinyproxy"
  cat > "$dir/tinyproxy/tinyproxy.conf" <<CONF
User nobody
Group nogroup
Port $proxy_port
Listen 127.0.0.1
Timeout 60
MaxClients 32
LogFile "$dir/tinyproxy/tinyproxy.log"
LogLevel Warning
PidFile "$dir/tinyproxy/tinyproxy.pid"
BasicAuth ktv $proxy_password
CONF
  tinyproxy -d -c "$dir/tinyproxy/tinyproxy.conf" > "$dir/tinyproxy/out.log" 2>&1 &
  HTTP_PEERS_PROXY_PID=$!
  local tries=0
  until (exec 3<>"/dev/tcp/127.0.0.1/$proxy_port") 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || { echo "tinyproxy did not start" >&2; return 1; }
    sleep 0.1
  done

  export KTV_TEST_NGINX_URL="http://127.0.0.1:$nginx_port"
  export KTV_TEST_NGINX_ROOT="$dir/www"
  export KTV_TEST_PROXY="127.0.0.1:$proxy_port"
  export KTV_TEST_PROXY_USER=ktv
  export KTV_TEST_PROXY_PASSWORD="$proxy_password"
}

stop_http_peers() {
  if [ -n "${HTTP_PEERS_PROXY_PID:-}" ]; then
    kill "$HTTP_PEERS_PROXY_PID" 2>/dev/null || true
    wait "$HTTP_PEERS_PROXY_PID" 2>/dev/null || true
    HTTP_PEERS_PROXY_PID=
  fi
  if [ -n "${HTTP_PEERS_NGINX_PID_FILE:-}" ] && [ -f "$HTTP_PEERS_NGINX_PID_FILE" ]; then
    kill "$(cat "$HTTP_PEERS_NGINX_PID_FILE")" 2>/dev/null || true
    HTTP_PEERS_NGINX_PID_FILE=
  fi
}
