-- SYS.SET_ROLE(role [, password]): what "SET ROLE r [IDENTIFIED BY p]" runs. The suite's
-- roles are the server's roles and a role's password is its own login password: the
-- password is checked against the server's SCRAM verifier of that role, the same check a
-- login as the role makes. A role without a password is enabled by a plain SET ROLE.

-- The inner and outer keys of HMAC-SHA-256 (RFC 2104) for one key.
CREATE OR REPLACE FUNCTION sys.hmac_chaves(p_chave bytea, OUT interna bytea, OUT externa bytea)
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    chave bytea := CASE WHEN length(p_chave) > 64 THEN sha256(p_chave) ELSE p_chave END;
    b integer;
BEGIN
    interna := '\x'::bytea;
    externa := '\x'::bytea;
    FOR i IN 0..63 LOOP
        b := CASE WHEN i < length(chave) THEN get_byte(chave, i) ELSE 0 END;
        interna := interna || set_byte('\x00'::bytea, 0, b # 54);
        externa := externa || set_byte('\x00'::bytea, 0, b # 92);
    END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION sys.hmac_sha256(p_chave bytea, p_texto bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT sha256(k.externa || sha256(k.interna || p_texto)) FROM sys.hmac_chaves(p_chave) k
$$;

-- Whether p_senha gives the StoredKey of a verifier
-- "SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>" (RFC 5802).
CREATE OR REPLACE FUNCTION sys.scram_confere(p_verificador text, p_senha text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    partes text[] := regexp_match(p_verificador,
                                  '^SCRAM-SHA-256\$([0-9]+):([^$]+)\$([^:]+):(.+)$');
    k record;
    u bytea;
    soma bit(256);
    salgada text := '';
BEGIN
    IF partes IS NULL THEN
        RETURN false;
    END IF;
    k := sys.hmac_chaves(convert_to(p_senha, 'UTF8'));
    u := sha256(k.externa || sha256(k.interna || decode(partes[2], 'base64') || '\x00000001'::bytea));
    soma := ('x' || encode(u, 'hex'))::bit(256);
    FOR i IN 2..partes[1]::integer LOOP
        u := sha256(k.externa || sha256(k.interna || u));
        soma := soma # ('x' || encode(u, 'hex'))::bit(256);
    END LOOP;
    FOR i IN 0..3 LOOP
        salgada := salgada || lpad(to_hex(substring(soma FROM i * 64 + 1 FOR 64)::bigint), 16, '0');
    END LOOP;
    RETURN sha256(sys.hmac_sha256(decode(salgada, 'hex'), convert_to('Client Key', 'UTF8')))
         = decode(partes[3], 'base64');
END
$$;

CREATE OR REPLACE FUNCTION sys.set_role(p_role text, p_senha text DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    nome text := upper(p_role);
    verificador text;
BEGIN
    SELECT rolpassword INTO verificador FROM pg_authid WHERE rolname = lower(p_role);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ORA-01919: role ''%'' does not exist', nome;
    END IF;
    IF verificador IS NOT NULL
       AND NOT sys.scram_confere(verificador, coalesce(p_senha, '')) THEN
        RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', nome;
    END IF;
END
$$;
